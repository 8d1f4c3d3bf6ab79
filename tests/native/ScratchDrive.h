/*
 * Sends drive paths to a fresh folder under /tmp through fileio::MapDrivesTo. A test can then hand
 * "C:\\name" to the program and reach the same file as "name" through Put, Get and Has. The
 * mapping belongs to fileio and not to the object, so the end of one ScratchDrive ends the mapping
 * for every other one too.
 */
#pragma once
// A temporary host folder that stands for every drive letter (and the
// program folder "C:") while the object lives: the scratch disk of the
// native tests.
#include "util/Globals.h"
#include "native/FixtureSupport.h"
#include "util/FileIo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class ScratchDrive {
public:
    ScratchDrive()
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/zv-scratch-XXXXXX";
        if (!mkdtemp(pattern))
            ADD_FAILURE() << "cannot make " << pattern;
        folder_ = pattern;
        fileio::MapDrivesTo(folder_);
        ProgramFolder = "C:";
        ProgramFolderSlash = "C:\\";
    }
    ~ScratchDrive()
    {
        // The mapping ends first, so no drive path leads into a folder that is being deleted.
        fileio::MapDrivesTo("");
        std::error_code error;
        // The overload with an error code does not throw for file system errors, which would end
        // the program from a destructor.
        std::filesystem::remove_all(folder_, error);
        if (error)
            ADD_FAILURE() << "cannot remove " << folder_;
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchDrive(const ScratchDrive&) = delete;
    ScratchDrive& operator=(const ScratchDrive&) = delete;

    const std::string& Root() const { return folder_; }
    std::string Host(const std::string& name) const { return folder_ + "/" + name; }
    void Put(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // when Put returns.
        std::ofstream(Host(name), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const { return HostFileBytes(Host(name)); }
    bool Has(const std::string& name) const
    {
        // Existence is all that counts: a folder of that name also gives true.
        struct stat st;
        return stat(Host(name).c_str(), &st) == 0;
    }
    void Remove(const std::string& name) const { std::remove(Host(name).c_str()); }

private:
    std::string folder_;
};
