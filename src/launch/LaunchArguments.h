#pragma once
// How a document path becomes the parameters of the program that opens it.
// Portable, so the quoting rules are tested natively.
#include <string>

namespace launch {

// The document as exactly one argument of a program's command line, in the
// quoting that programs' start-up code splits by: always between double
// quotes (so spaces, "&", "%", "^" and ";" stay inside it), with the
// backslashes that end it doubled (a folder "C:\My Docs\" would otherwise
// escape the closing quote). A double-byte character whose trail byte is
// 0x5C is not a backslash. An empty document gives empty parameters.
// False (out untouched) when the document holds a double quote or a control
// character, which no file name can: it cannot be passed as one argument.
bool DocumentArgument(const std::string& document, std::string* out);

} // namespace launch

namespace launch {

// The report of a failed run: caption and text for a panel button (kind 1)
// or a file button (any other kind), with the question whether to delete
// the button when askDelete.
struct FailureReport {
    std::string caption;
    std::string text;
};
FailureReport RunFailureReport(int kind, const std::string& title, const std::string& target,
                               const std::string& document, bool askDelete);

} // namespace launch
