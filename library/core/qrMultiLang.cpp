#include "qrMultiLang.h"

#include <QStringList>

namespace
{

const QString kStringsSection = QStringLiteral("Strings");
const QString kLibStringsSection = QStringLiteral("qrStrings");
const QString kLineBreakTag = QStringLiteral("{CrLf}");
const QString kLineBreak = QStringLiteral("\r\n");

std::mutex instanceMutex;
std::unique_ptr<TqrMultiLang> multiLangInstance;
std::unique_ptr<TqrRSStore> rsStoreInstance;

template <typename T> T* GetOrCreate(std::unique_ptr<T>& instance, bool createIfMissing)
{
    std::lock_guard lock(instanceMutex);
    if (!instance && createIfMissing)
        instance = std::make_unique<T>();
    return instance.get();
}

} // namespace

TqrMultiLang* TqrMultiLang::GetInstance(bool createIfMissing)
{
    return GetOrCreate(multiLangInstance, createIfMissing);
}

bool TqrMultiLang::IsBuiltInLanguage() const
{
    return true;
}

QString TqrMultiLang::GetString(const QString& key, const QString& defaultText) const
{
    return LookUp(kStringsSection, key, defaultText);
}

QString TqrMultiLang::GetLibString(const QString& key, const QString& defaultText) const
{
    return LookUp(kLibStringsSection, key, defaultText);
}

QString TqrMultiLang::LookUp(
    const QString& /*section*/, const QString& /*key*/, const QString& defaultText) const
{
    std::lock_guard lock(fileMutex_);
    return defaultText;
}

QString TqrMultiLang::ReplaceLineBreakTags(const QString& text)
{
    QString result = text;
    return result.replace(kLineBreakTag, kLineBreak);
}

TqrRSStore* TqrRSStore::GetInstance(bool createIfMissing)
{
    return GetOrCreate(rsStoreInstance, createIfMissing);
}

#define QR_DEFINE_MESSAGE_GETTER(key, englishText)                                                           \
    QString TqrRSStore::Get##key() const                                                                     \
    {                                                                                                        \
        return TqrMultiLang::GetInstance()->GetLibString(QStringLiteral(#key), QStringLiteral(englishText)); \
    }
QR_RS_STORE_MESSAGES(QR_DEFINE_MESSAGE_GETTER)
#undef QR_DEFINE_MESSAGE_GETTER

QString TqrRSStore::GetMsgDlgButtonCaption(int button) const
{
    switch (button) {
    case 0:
        return GetMsgDlgYes();
    case 1:
        return GetMsgDlgNo();
    case 2:
        return GetMsgDlgOK();
    case 3:
        return GetMsgDlgCancel();
    case 4:
        return GetMsgDlgAbort();
    case 5:
        return GetMsgDlgRetry();
    case 6:
        return GetMsgDlgIgnore();
    case 7:
        return GetMsgDlgAll();
    case 8:
        return GetMsgDlgNoToAll();
    case 9:
        return GetYesToAll();
    case 10:
        return GetMsgDlgHelp();
    default:
        return {};
    }
}

std::span<const TqrMessage> TqrRSStore::Messages()
{
#define QR_MESSAGE_ROW(key, englishText) {#key, englishText},
    static constexpr TqrMessage rows[] = {QR_RS_STORE_MESSAGES(QR_MESSAGE_ROW)};
#undef QR_MESSAGE_ROW
    return rows;
}
