// The button line: any text read as a free button and as a panel button,
// written and read again.
#include "FuzzSupport.h"

#include "buttons/ButtonRecord.h"
#include "buttons/ButtonList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::NextInput();
    const std::string text = fuzzsupport::Text(data, size);
    for (bool keepFreeColours : {false, true}) {
        ButtonRecord record;
        if (!record.ReadLineText(text, keepFreeColours))
            continue;
        FUZZ_CHECK(record.kind >= kMenuButton && record.kind <= kFileButton);
        FUZZ_CHECK(record.showCommand == kShowNormal || record.showCommand == kShowMinimised);
        FUZZ_CHECK(record.backColour <= 0xFFFFFF && record.freeBackColour <= 0xFFFFFF);
        std::string line = record.LineText();
        ButtonRecord again;
        again.ReadLineText(line, keepFreeColours);
        again.LineText();
        ButtonRecord* copy = ButtonRecord::CreateButton(&record);
        delete copy;
    }
    // A whole section of such lines, as the panel files and [OUTSW] hold them.
    std::vector<std::string> lines = fuzzsupport::Lines(data, size);
    lines.insert(lines.begin() + 1, "[ITEM]");
    ButtonList buttons;
    buttons.LoadSection("[ITEM]", lines, false);
    std::vector<std::string> out(1);
    buttons.SaveSection("[ITEM]", out);
    FUZZ_CHECK((int)out.size() == buttons.ButtonCount() + 3);
    return 0;
}
