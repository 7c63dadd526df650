#pragma once

#include "DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class TqrConnectionBase;

// The main window's status interface: a text shown while a long operation runs. Neither operation
// raises.
class IAppStatusShower
{
public:
    virtual ~IAppStatusShower() = default;
    virtual void ShowStatus(const QString& text) = 0;
    virtual void HideStatus() = 0;
};

// What the password store does for the data file: it alone knows how the secrets in T_FileOptions'
// C_P1 to C_P6 are written.
class IKoPasswordStoreKeeper
{
public:
    virtual ~IKoPasswordStoreKeeper() = default;
    // Decrypts the six blobs of the connection's file with oldPassword and writes them encrypted
    // with newPassword, within the caller's transaction or whole-file operation.
    virtual void Reencrypt(
        TqrConnectionBase& connection, const QString& oldPassword, const QString& newPassword)
        = 0;
    // Moves the secrets that an early revision kept in the record rows (scrambled with the first
    // format's key) into the blobs, encrypted with password, and empties the record columns.
    virtual void MoveRecordSecretsToStore(TqrConnectionBase& connection, const QString& password) = 0;
    // The open file's password changed: the loaded stores take newPassword.
    virtual void PasswordChanged(const QString& newPassword) = 0;
};

// One picture of a contact as the first-format conversion hands it over: the stored path (a bare name in
// the converted file's attachment folder, else a full path) and its comment.
struct TKoPhotoEntry {
    QString StoredPath;
    QString Comment;
};

// The services the data file asks of the modules above it, installed by them at start-up. Each is
// absent until installed; what the data file does without one is said at each operation.
class TKoDBFileServices
{
public:
    // The main window's status interface; nullptr while there is no main window.
    using TStatusShowerProvider = std::function<IAppStatusShower*()>;
    // Writes the dated automatic backup of a closed data file.
    using TAutoBackup = std::function<void(const QString& fileName)>;
    // The plain text of stored rich content.
    using TPlainTextOf = std::function<QString(const QByteArray& richContent)>;

    static void SetStatusShowerProvider(TStatusShowerProvider provider);
    // The provider's status interface; nullptr without one, and while the windows' side is muted
    // (TqrWindowSideMute), as the interface is of the windows.
    static IAppStatusShower* GetStatusShower();
    static void SetAutoBackup(TAutoBackup backup);
    static const TAutoBackup& GetAutoBackup();
    static void SetPlainTextOf(TPlainTextOf plainTextOf);
    static const TPlainTextOf& GetPlainTextOf();
    // The texts of record columns that the first-format conversion writes: an event's deleted
    // occurrences (C_DeletedEventItems) from their scheduled times, and a contact's photos (C_Photos).
    using TDeletedOccurrencesText = std::function<QString(const QList<TDateTime>& scheduledTimes)>;
    using TPhotosText = std::function<QString(const QList<TKoPhotoEntry>& photos)>;
    static void SetDeletedOccurrencesText(TDeletedOccurrencesText text);
    static const TDeletedOccurrencesText& GetDeletedOccurrencesText();
    static void SetPhotosText(TPhotosText text);
    static const TPhotosText& GetPhotosText();
    // Not owned; nullptr removes it.
    static void SetPasswordStoreKeeper(IKoPasswordStoreKeeper* keeper);
    static IKoPasswordStoreKeeper* GetPasswordStoreKeeper();
};
