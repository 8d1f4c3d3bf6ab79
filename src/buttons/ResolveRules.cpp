#include "buttons/ResolveRules.h"

namespace resolve {

namespace {

// Each name is enclosed in "|" so that a search for "|name|" matches whole
// names only. wsasrv.exe stands twice; the duplicate is harmless.
const char kExcludedPrograms[] =
    "|emm386.exe|extract.exe|memmake2.exe|memmaker.exe|net.exe|netdde.exe|nlsfunc.exe"
    "|rundll.exe|rundll32.exe|setver.exe|sizer.exe|smartdrv.exe|st4unst.exe|unin0411.exe"
    "|uninst.exe|welcome.exe|wininit.exe|addreg.exe|ati64hlp.exe|atiicon.exe|atikey32.exe"
    "|atipr.exe|awadpr32.exe|awfxex32.exe|awsnto32.exe|build32.exe|conagent.exe|dialmon.exe"
    "|fontreg.exe|gdi.exe|gsw32.exe|imedpsub.exe|internat.exe|krnl386.exe|lights.exe"
    "|lmscript.exe|mapisp32.exe|mapisrvr.exe|mkcompat.exe|ml3xec16.exe|mprexe.exe"
    "|msgsrv32.exe|msnexch.exe|nwlscon.exe|nwlsproc.exe|odbcad32.exe|redir32.exe|regwiz.exe"
    "|rnaapp.exe|rpcss.exe|runonce.exe|setbrows.exe|smthlphp.exe|spool32.exe|systray.exe"
    "|tapiexe.exe|tapiini.exe|user.exe|vbupd32.exe|visx.exe|wnlssub.exe|wsasrv.exe|arp.exe"
    "|extrac32.exe|ftp.exe|instpcnv.exe|jview.exe|nbtstat.exe|netstat.exe|ping.exe|route.exe"
    "|tracert.exe|wabmig.exe|wsasrv.exe|expand.exe|msd.exe|dosx.exe|dswap.exe|krnl286.exe"
    "|win386.exe|wswap.exe|regsvr32.exe|sigres.exe|ulsvc.exe|os2.exe|";

// Every extension is preceded and followed by ".".
const char kExcludedTypes[] =
    ".tmp.dll.ttf.com.sys.ocx.drv.vxd.386.par.ldb.ffl.ffa.ffx.chk.dos.fnt.pif.swp.bat.bin"
    ".vbx.pdb.gid.us.ms.dic.tsk.acm.cfg.ani.obj.pch.sbr.tlb.trn.tsp.wab.oca.nls.mod.lic"
    ".ime.cpl.idc.dat.lex.cpi.3gr.932.ace.acv.apd.";

constexpr size_t kMaxProgramName = 90;
constexpr size_t kMaxExtension = 32;

// Cuts to at most n bytes without leaving half a double-byte character.
std::string CutToBytes(const std::string& text, size_t n)
{
    size_t i = 0;
    while (i < text.size()) {
        size_t step = (IsLeadByte((unsigned char)text[i]) && i + 1 < text.size()) ? 2 : 1;
        if (i + step > n)
            break;
        i += step;
    }
    return text.substr(0, i);
}

} // namespace

std::string Lower(const std::string& text)
{
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = (unsigned char)out[i];
        if (IsLeadByte(c)) {
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            out[i] = char(c - 'A' + 'a');
    }
    return out;
}

bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && Lower(a) == Lower(b);
}

bool EndsWithText(const std::string& text, const std::string& suffix)
{
    if (suffix.empty() || suffix.size() > text.size())
        return false;
    // The suffix must start on a character boundary of the text, or a
    // trail byte would be matched as the suffix's first character.
    size_t start = text.size() - suffix.size();
    size_t i = 0;
    while (i < start)
        i += IsLeadByte((unsigned char)text[i]) ? 2 : 1;
    if (i != start)
        return false;
    return SameText(text.substr(start), suffix);
}

size_t FindChar(const std::string& text, char c)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte((unsigned char)text[i])) {
            ++i;
            continue;
        }
        if (text[i] == c)
            return i;
    }
    return std::string::npos;
}

size_t FindLastChar(const std::string& text, char c)
{
    size_t found = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte((unsigned char)text[i])) {
            ++i;
            continue;
        }
        if (text[i] == c)
            found = i;
    }
    return found;
}

bool IsExcludedProgramName(const std::string& path)
{
    size_t slash = FindLastChar(path, '\\');
    std::string name = Lower(slash == std::string::npos ? path : path.substr(slash + 1));
    if (name.size() <= 4 || !EndsWithText(name, ".exe"))
        return false;
    std::string key = "|" + CutToBytes(name, kMaxProgramName) + "|";
    return std::string(kExcludedPrograms).find(key) != std::string::npos;
}

bool IsExcludedDocumentPath(const std::string& path)
{
    if (path.size() <= 2)
        return true;
    size_t dot = FindLastChar(path, '.');
    if (dot == std::string::npos)
        return false;
    if (dot + 1 == path.size())
        return true;
    std::string ext = path.substr(dot + 1);
    if (ext.size() > kMaxExtension)
        return true;
    // An extension holding "." cannot occur (the dot is the last one), so
    // ".ext." matches one whole entry of the list.
    std::string key = "." + Lower(ext) + ".";
    return std::string(kExcludedTypes).find(key) != std::string::npos;
}

} // namespace resolve
