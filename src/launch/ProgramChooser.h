#pragma once
// Asking the user for the program that is to open a document when neither
// the shell nor the association table knows one. The resolution asks only
// where its caller lets it ask (bulk registration: dropped and chosen
// files); the application installs the chooser, which opens the program
// choice dialog. Without one, such a document becomes a button that opens
// through the shell's own association (kUnknownProgram).
#include <string>

class ProgramChooser {
public:
    virtual ~ProgramChooser() = default;
    // The program the user chose for the document (its long path), empty
    // when the user chose none. The chooser itself keeps a program made
    // the default in the association table.
    virtual std::string ChooseProgram(const std::string& document) = 0;
};

// Not owned; null: nobody is asked.
void SetProgramChooser(ProgramChooser* chooser);
ProgramChooser* GetProgramChooser();
