#pragma once

#include <string>
#include <vector>

// Starts the program named by words[0], looked up on the search path, with the
// remaining words as its arguments, each passed as it is: no shell is involved,
// so no quoting, blank or shell character in a word can change what runs.
// Waits for it to end. Returns true only when it started and exited with
// status 0; a program that cannot be started or is killed by a signal fails.
bool RunProgram(const std::vector<std::string>& words);
