#pragma once
// Runs the grammar reader once over a text and returns everything it printed to its output
// stream: its syntax-error lines and its other diagnostics. Empty for a well-formed grammar.

#include <string>

std::string ReaderOutput(const std::string& text);
