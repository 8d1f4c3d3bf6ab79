#pragma once
// Notices and questions of the whole program, the help document, the About
// box and the debug trace. Portable: window handles are passed as void*
// (an HWND), so that the data code can ask its questions too.
#include <functional>
#include <string>

// The caption of every box asked without one: string-table entry 57344,
// "Zentrova" when that is missing.
std::string ProductName();

enum class BoxKind { Inform, OkCancel, YesNo };

// The hidden window that owns every message box. Each box is task-modal,
// brought to the foreground and centred near the mouse pointer; the pointer
// is put back where it was afterwards. Before Create (and after Destroy) the
// boxes are plain owner-less boxes. An empty text shows nothing (questions
// answer false); a box that cannot be shown counts as Cancel or No.
class MessageBoxOwner {
public:
    // A popup of visible style, no caption, 200 x 200 at (10200, 10200),
    // owned by the frame (an HWND).
    static bool Create(void* frame);
    static void Destroy();
    static void* Window();  // the HWND, or null

    static void Inform(const std::string& text, const std::string& caption = std::string());
    static bool AskOkCancel(const std::string& text, const std::string& caption = std::string());
    static bool AskYesNo(const std::string& text, const std::string& caption = std::string());

    // The number of boxes open now (nested boxes count each). A box does not
    // disable the frame, so this is how the frame knows one is waiting.
    static int OpenBoxes();
};

// Tests (and a scripted run) answer boxes instead of the user: while a hook
// is set, no box is shown; the hook sees the caption as shown (the product
// name for an empty one) and answers the question. An empty hook restores
// the real boxes.
using MessageBoxHook = std::function<bool(BoxKind kind, const std::string& text, const std::string& caption)>;
void SetMessageBoxHook(MessageBoxHook hook);

// While one of these lives, notices (Inform) are dropped; questions are
// still asked. For work the user did not ask for, such as filling the first
// panel with whatever standard programs this system has, where a program
// that cannot become a button is no news to the user.
class QuietNotices {
public:
    QuietNotices();
    ~QuietNotices();
    QuietNotices(const QuietNotices&) = delete;
    QuietNotices& operator=(const QuietNotices&) = delete;
    static bool Active();
};

// Opens the topic's page (ProgramFolder\HelpHtml\TOPIC, e.g. "CFindSw.html")
// with the shell, or the start page ZentrovaHelp.html when there is no
// such page or no topic. True when the shell took the request; a missing
// document is reported by nothing but that answer.
bool OpenHelp(const std::string& topic = std::string());
// The help document's path for a program folder (with its trailing
// backslash): a "projcode\Debug\" or "projcode\Release\" part is cut out, so
// a program run from its project's build folder finds the project's help.
std::string HelpDocumentPath(const std::string& programFolderSlash);
// The page of a topic beside the start page; empty for a topic that is not
// a plain "NAME.html" of letters, digits, "_" and ".".
std::string HelpTopicPath(const std::string& programFolderSlash, const std::string& topic);

// The About box (template 100), modal over the owner (an HWND). False when
// it could not be shown.
bool ShowAbout(void* owner);

// "■■ DEBUGOUT ---> " + text + two spaces + number + CR LF to the debugger
// output.
void DebugTrace(const std::string& text, long long number);
std::string DebugTraceLine(const std::string& text, long long number);
