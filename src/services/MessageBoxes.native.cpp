// Native stand-in: no windows exist, so boxes are answered by the test hook
// alone (or show nothing and answer false) and the shell opens nothing.
#include "services/MessageBoxes.h"

namespace {
MessageBoxHook hook;

bool Answer(BoxKind kind, const std::string& text, const std::string& caption)
{
    if (text.empty() || !hook)
        return false;
    return hook(kind, text, caption.empty() ? ProductName() : caption);
}
} // namespace

std::string ProductName()
{
    return "Zentrova";
}

void SetMessageBoxHook(MessageBoxHook h)
{
    hook = std::move(h);
}

bool MessageBoxOwner::Create(void*)
{
    return false;
}

void MessageBoxOwner::Destroy() {}

void* MessageBoxOwner::Window()
{
    return nullptr;
}

int MessageBoxOwner::OpenBoxes()
{
    return 0;
}

void MessageBoxOwner::Inform(const std::string& text, const std::string& caption)
{
    if (QuietNotices::Active())
        return;
    Answer(BoxKind::Inform, text, caption);
}

bool MessageBoxOwner::AskOkCancel(const std::string& text, const std::string& caption)
{
    return Answer(BoxKind::OkCancel, text, caption);
}

bool MessageBoxOwner::AskYesNo(const std::string& text, const std::string& caption)
{
    return Answer(BoxKind::YesNo, text, caption);
}

bool OpenHelp(const std::string&)
{
    return false;
}

bool ShowAbout(void*)
{
    return false;
}

void DebugTrace(const std::string&, long long) {}
