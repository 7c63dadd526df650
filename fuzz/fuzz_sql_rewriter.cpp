// Jet SQL texts through the rewriter that maps them to SQLite's dialect.
#include "Exception.h"
#include "FuzzInput.h"
#include "JetSqlRewriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        TJetSqlRewriter::Rewrite(FuzzText(data, size));
    } catch (const Exception&) {
        // unsupported or malformed SQL is refused
    }
    return 0;
}
