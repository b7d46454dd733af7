#pragma once
#include <cstddef>
#include <cstdint>

// The entry point every harness defines. libFuzzer calls it in the fuzz build; the corpus
// driver calls it once per saved input in the ordinary build, so a fixed crash stays fixed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
