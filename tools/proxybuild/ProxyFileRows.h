#pragma once

#include <array>
#include <string_view>

// The two files kelvane writes into the current directory, row by row.
// Every "%s" in a row stands for the base name; every row ends with one line
// feed, which the row writer turns into CR LF.

inline constexpr const char* kMakefileName = "kelvane.mk";
inline constexpr const char* kModuleDefinitionName = "kelvane.def";

// Links <base>ps.dll from dlldata.obj, <base>_p.obj and <base>_i.obj; compiles
// each object file from the C file of the same name; "clean" removes them all.
inline constexpr std::array<std::string_view, 16> kMakefileRows{
    "\n",
    "%sps.dll: dlldata.obj %s_p.obj %s_i.obj\n",
    "\tlink /dll /out:%sps.dll /def:kelvane.def /entry:DllMain dlldata.obj %s_p.obj %s_i.obj \\\n",
    "\t\tkernel32.lib rpcndr.lib rpcns4.lib rpcrt4.lib oleaut32.lib uuid.lib \\\n",
    "\n",
    ".c.obj:\n",
    "\t\tcl /c /Ox /DWIN32 /D_WIN32_WINNT=0x0400 /DREGISTER_PROXY_DLL \\\n",
    "\t\t$<\n",
    "\n",
    "clean:\n",
    "\t@del %sps.dll\n",
    "\t@del %sps.lib\n",
    "\t@del %sps.exp\n",
    "\t@del dlldata.obj\n",
    "\t@del %s_p.obj\n",
    "\t@del %s_i.obj\n",
};

// Names the module <base>ps and exports the five proxy/stub entry points
// with the ordinals 1 to 5.
inline constexpr std::array<std::string_view, 11> kModuleDefinitionRows{
    "\n",
    "LIBRARY      \"%sps\"\n",
    "\n",
    "DESCRIPTION  'Proxy/Stub DLL'\n",
    "\n",
    "EXPORTS\n",
    "\tDllGetClassObject       @1\tPRIVATE\n",
    "\tDllCanUnloadNow         @2\tPRIVATE\n",
    "\tGetProxyDllInfo         @3\tPRIVATE\n",
    "\tDllRegisterServer\t\t@4\tPRIVATE\n",
    "\tDllUnregisterServer\t\t@5\tPRIVATE\n",
};
