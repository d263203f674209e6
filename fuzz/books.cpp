// A books file: damaged books checked at start-up (FUZZ_DEPTH Quick), or a
// backup checked before it is restored (Full, with its figures).

#include "FuzzFile.h"
#include "data/BooksCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzFile(data, size, ".bdb");
    data::CheckBooksFile(path, data::CheckDepth::FUZZ_DEPTH);
    return 0;
}
