#pragma once
// A temporary host folder that stands for drive C: (and the program folder)
// while a test runs, for the tests of the file readers and writers.
#include "util/Globals.h"
#include "native/FixtureSupport.h"
#include "util/FileIo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class ScratchDrive {
public:
    ScratchDrive()
    {
        char pattern[] = "/tmp/zv-files-XXXXXX";
        folder_ = mkdtemp(pattern);
        fileio::MapDrivesTo(folder_);
        ProgramFolder = "C:";
        ProgramFolderSlash = "C:\\";
    }
    ~ScratchDrive()
    {
        std::string command = "rm -rf '" + folder_ + "'";
        if (std::system(command.c_str()) != 0)
            ADD_FAILURE() << "cannot remove " << folder_;
    }
    std::string Host(const std::string& name) const { return folder_ + "/" + name; }
    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Host(name), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const { return HostFileBytes(Host(name)); }
    bool Has(const std::string& name) const
    {
        struct stat st;
        return stat(Host(name).c_str(), &st) == 0;
    }
    void Remove(const std::string& name) const { std::remove(Host(name).c_str()); }

private:
    std::string folder_;
};
