#pragma once
// Files carried inside the program (gravik.qrc, under ":/res").

// The example grammar: a grammar of the grammar language itself, in CR LF lines. Nothing
// in the editor opens it; it travels with the program as a reference text.
inline constexpr char kExampleGrammarPath[] = ":/res/examples.atg";

// Makes the embedded files reachable. They live in a static library that no code refers to
// by symbol, so without this call the linker would leave them out of the program.
// GravikResources() calls it; later calls do nothing.
void RegisterEmbeddedFiles();
