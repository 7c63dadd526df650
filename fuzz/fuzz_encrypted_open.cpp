// Closed data files as a stolen or damaged file would be: detecting the form, repairing, the
// password test and decryption, all on a file of the fuzzer's bytes.
#include "Exception.h"
#include "KoDBFileEncryptionFacade.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("fuzz.mor"));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        // Each password test derives the head key, with one round in a fuzzing build.
        TToBeOpenedKoDBFile opened(fileName);
        opened.IsPasswordRequired();
        opened.Decrypt(QString());
    } catch (const Exception&) {
        // unreadable and unwritable files are refused
    }
    return 0;
}
