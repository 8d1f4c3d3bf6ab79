#include "launch/ResolveRules.h"

#include "util/Mbcs.h"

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

constexpr int kMaxProgramName = 90;
constexpr size_t kMaxExtension = 32;

} // namespace

bool HasComma(const std::string& path)
{
    return ContainsChar(path, ',');
}

bool IsExcludedProgramName(const std::string& path)
{
    size_t slash = FindLastChar(path, '\\');
    std::string name = LowerAscii(slash == kNoPos ? path : path.substr(slash + 1));
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".exe") != 0)
        return false;
    std::string key = "|" + CutToBytes(name, kMaxProgramName) + "|";
    return std::string(kExcludedPrograms).find(key) != kNoPos;
}

bool IsExcludedDocumentPath(const std::string& path)
{
    if (path.size() <= 2)
        return true;
    // Only the file's own name has an extension: a dot in a folder name
    // (C:\Users\john.doe\Projects) must not make a long "extension" of the
    // rest of the path and refuse a plain folder or file.
    size_t dot = FindLastChar(path, '.');
    size_t slash = FindLastChar(path, '\\');
    if (dot == kNoPos || (slash != kNoPos && dot < slash))
        return false;
    if (dot + 1 == path.size())
        return true;
    std::string ext = path.substr(dot + 1);
    if (ext.size() > kMaxExtension)
        return true;
    // An extension holding "." cannot occur (the dot is the last one), so
    // ".ext." matches one whole entry of the list.
    std::string key = "." + LowerAscii(ext) + ".";
    return std::string(kExcludedTypes).find(key) != kNoPos;
}

} // namespace resolve
