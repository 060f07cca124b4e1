// The name of a test's own scratch folder under the temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

// PREFIX, the process and the running test's name: tests running side by side never share a
// folder. A parameterised test's name holds a "/" ("GivesTheRecordedTable/3"), made "_" here:
// it would make a nested folder, and removing that would leave its parent behind.
inline std::filesystem::path TestFolderName(const std::string& prefix) {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    return std::filesystem::temp_directory_path() /
           (prefix + std::to_string(::getpid()) + "_" + test);
}
