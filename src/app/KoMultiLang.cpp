/*
 * Expands the message table twice, into one getter per key and into a constant list of rows, so
 * the two cannot drift apart.
 */
#include "KoMultiLang.h"

#include "qrSingleton.h"

namespace
{

TqrSingleton<TKoRSStore> instance;

} // namespace

TKoRSStore* TKoRSStore::GetInstance(bool createIfMissing)
{
    return instance.Get(createIfMissing);
}

// The row Diary becomes GetDiary(), which looks up "Diary" on each call and passes "Diary Entry"
// as the English text.
#define KO_DEFINE_MESSAGE_GETTER(key, englishText)                                                           \
    QString TKoRSStore::Get##key() const                                                                     \
    {                                                                                                        \
        return TqrMultiLang::GetInstance()->GetString(QStringLiteral(#key), QStringLiteral(englishText));    \
    }
KO_RS_STORE_MESSAGES(KO_DEFINE_MESSAGE_GETTER)
#undef KO_DEFINE_MESSAGE_GETTER

QString TKoRSStore::GetThreePartCaptionFmt() const
{
    return QStringLiteral("%0:s - %1:s - %2:s");
}

std::span<const TqrMessage> TKoRSStore::Messages()
{
#define KO_MESSAGE_ROW(key, englishText) {#key, englishText},
    // Static because the returned span only points at the rows and must outlive the call.
    static constexpr TqrMessage rows[] = {KO_RS_STORE_MESSAGES(KO_MESSAGE_ROW)};
#undef KO_MESSAGE_ROW
    return rows;
}
