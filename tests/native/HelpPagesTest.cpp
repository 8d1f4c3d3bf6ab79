// The help pages shipped in HelpHtml beside the program: every topic the
// program asks for is there, each file is code page 932 with CR LF ends like
// everything else the program ships, and no link leads nowhere.
#include "native/FixtureSupport.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kStartPage = "ZentrovaHelp.html";

// The topics the dialogs, settings pages, popup menus and windows open.
const char* const kTopics[] = {
    "ZentrovaHelp.html",      // the start page, also the main menu's help command
    "CFff.html",              // a button panel
    "COutSw.html",            // a free button
    "MenuMain.html",          // popup menu 128
    "MenuPanels.html",        // popup menu 227
    "MenuBotan.html",         // popup menu 152
    "MenuDesain.html",        // popup menu 179
    "CDelSw.html",            // button detail dialog
    "CRunFileSelect.html",    // program choice for a document
    "CFindSw.html",           // button search
    "CPnlop.html",            // panel list
    "CPanMake.html",          // new panel
    "FreeButtonDesignDialog.html",
    "COption.html",           // settings sheet
    "CPagePanel.html",
    "CPageExt.html",
    "CPageStyle.html",
    "CPageColor.html",
    "CPageDefStyle.html",
    "CPageIcon.html",
    "CPageMenuSw.html",
    "CInputHistry.html",
    "CKeyBox.html",
    "CBigText.html",
    "CInputString.html",      // the input-string dialog
    "CFontNameSetDlg.html",
    "CAboutDlg.html",
};

std::string HelpFolder()
{
    // The fixtures are tests/fixtures of the checkout; the pages live in its
    // src/res/HelpHtml.
    return FixturePath("..", "..") + "/src/res/HelpHtml";
}

std::string Page(const std::string& name)
{
    return HostFileBytes(HelpFolder() + "/" + name);
}

std::vector<std::string> FilesInHelpFolder()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(HelpFolder(), error))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Empty when the bytes decode as code page 932; else where they stop.
std::string Cp932Error(const std::string& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == (iconv_t)-1)
        return "the host has no CP932 converter";
    std::string in = bytes;
    std::vector<char> out(in.size() * 4 + 16);
    char* inPtr = &in[0];
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == (size_t)-1 || inLeft != 0)
        return "invalid sequence at byte " + std::to_string(in.size() - inLeft);
    return std::string();
}

// The values of every attr="..." in a page. The key begins with a space, a
// byte that is always a character of its own, so a byte search never starts
// inside a double-byte character; the values are ASCII names and anchors.
std::vector<std::string> AttributeValues(const std::string& page, const std::string& attr)
{
    std::vector<std::string> values;
    const std::string key = " " + attr + "=\"";
    for (size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
        size_t start = at + key.size();
        size_t end = page.find('"', start);
        if (end == std::string::npos)
            break;
        values.push_back(page.substr(start, end - start));
    }
    return values;
}

bool Links(const std::string& page, const std::string& target)
{
    for (const std::string& href : AttributeValues(page, "href"))
        if (href == target || href.rfind(target + "#", 0) == 0)
            return true;
    return false;
}

} // namespace

TEST(HelpPages, EveryTopicIsThereWithItsCharsetAndStylesheet)
{
    for (const char* topic : kTopics) {
        SCOPED_TRACE(topic);
        std::string page = Page(topic);
        ASSERT_FALSE(page.empty()) << HelpFolder() << "/" << topic << " is missing or empty";
        EXPECT_NE(page.find("<meta charset=\"Shift_JIS\">"), std::string::npos);
        EXPECT_TRUE(Links(page, "help.css"));
        EXPECT_NE(page.find("</html>"), std::string::npos) << "the page is cut short";
    }
    EXPECT_FALSE(Page("help.css").empty());
}

TEST(HelpPages, EveryShippedFileIsCp932WithCrLfOnly)
{
    std::vector<std::string> files = FilesInHelpFolder();
    ASSERT_FALSE(files.empty()) << "no files in " << HelpFolder();
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        std::string bytes = Page(name);
        EXPECT_EQ(Cp932Error(bytes), "");
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
                ADD_FAILURE() << "a bare LF at byte " << i;
                break;
            }
            if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
                ADD_FAILURE() << "a bare CR at byte " << i;
                break;
            }
        }
        EXPECT_TRUE(EndsWith(bytes, "\r\n")) << "the last line has no CR LF";
    }
}

TEST(HelpPages, EveryLocalLinkLeadsToAnExistingPageAndAnchor)
{
    std::vector<std::string> files = FilesInHelpFolder();
    std::set<std::string> present(files.begin(), files.end());
    for (const std::string& name : files) {
        if (!EndsWith(name, ".html"))
            continue;
        std::string page = Page(name);
        for (const std::string& href : AttributeValues(page, "href")) {
            SCOPED_TRACE(name + " -> " + href);
            EXPECT_FALSE(href.empty());
            size_t hash = href.find('#');
            std::string file = href.substr(0, hash);
            if (file.empty())
                file = name;
            if (!present.count(file)) {
                ADD_FAILURE() << "no such file in the help folder";
                continue;
            }
            if (hash != std::string::npos) {
                std::vector<std::string> ids = AttributeValues(Page(file), "id");
                EXPECT_NE(std::find(ids.begin(), ids.end(), href.substr(hash + 1)), ids.end())
                    << "no such anchor in " << file;
            }
        }
    }
}

TEST(HelpPages, StartPageListsEveryTopicAndEveryTopicLeadsBack)
{
    std::string start = Page(kStartPage);
    ASSERT_FALSE(start.empty());
    for (const char* topic : kTopics) {
        if (std::string(topic) == kStartPage)
            continue;
        SCOPED_TRACE(topic);
        EXPECT_TRUE(Links(start, topic)) << "the start page does not link the topic";
        EXPECT_TRUE(Links(Page(topic), kStartPage)) << "the topic does not link back to the start page";
    }
}

// The pages are opened from the disk by whatever browser the user has:
// nothing may run or be fetched from elsewhere.
TEST(HelpPages, PagesAreSelfContained)
{
    for (const std::string& name : FilesInHelpFolder()) {
        SCOPED_TRACE(name);
        std::string page = Page(name);
        std::string lower = page;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = (char)(c - 'A' + 'a');
        EXPECT_EQ(lower.find("<script"), std::string::npos);
        EXPECT_EQ(lower.find("javascript:"), std::string::npos);
        EXPECT_EQ(lower.find("://"), std::string::npos) << "a reference to another site";
        EXPECT_EQ(lower.find("@import"), std::string::npos);
        EXPECT_TRUE(AttributeValues(page, "src").empty()) << "an embedded resource";
    }
}
