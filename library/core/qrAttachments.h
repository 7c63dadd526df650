#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// How attachment lists show their files; the numbers are the list view styles the file options store.
enum class TAttachmentViewStyle : int { LargeIcons = 0, SmallIcons = 1 };

// The open data file's attachment settings.
class IAttachmentOptions
{
public:
    // The data file's attachment folder, ending with "/", created when missing; empty with no file open.
    virtual QString GetAttachmentFolder() const = 0;
    // Whether added files are copied into the folder at all.
    virtual bool GetAutoCopyAttachFiles() const = 0;
    // Whether the size limit below applies.
    virtual bool GetAutoCopyAttachFilesBaseOnSize() const = 0;
    // Files of this many whole megabytes or more are linked instead of copied.
    virtual int GetNotAutoCopyAttachFileWhenGreaterThanMB() const = 0;
    virtual TAttachmentViewStyle GetAttachmentViewStyle() const = 0;
    virtual void SetAttachmentViewStyle(TAttachmentViewStyle style) = 0;

protected:
    ~IAttachmentOptions() = default;
};

using TAttachmentOptionsProvider = std::function<IAttachmentOptions*()>;

// Keeps one provider; an empty routine clears it. Without one nothing is copied and entries stay full paths.
void SetAttachmentOptionsProvider(TAttachmentOptionsProvider provider);
IAttachmentOptions* GetAttachmentOptions();

// Stored attachment entries: a bare file name lies in the attachment folder (a copied file), an absolute
// path is a linked file. Any other entry (a relative path, ".." anywhere) is refused: it could point
// outside the folder.
class TqrAttachmentUtils
{
public:
    // False for a name that cannot be stored as one entry: a control character (a line break) in it.
    static bool CanStoreName(const QString& fileName);
    // The text that tells the user that the file's name cannot be stored.
    static QString NameNotStorableText(const QString& fileName);
    // Copies the file into Folder (the options' folder when empty) by the options' rules and returns the
    // path to store: the copy, or the file itself when it is not copied (anything but a regular file
    // never is) or the copy fails; empty for a name that cannot be stored. The file is opened once, and
    // never when it is no regular file: its type, size and time and the copy all come from that open.
    static QString CopyToAttachmentFolder(const QString& fileName, const QString& folder);
    // The absolute path, reduced to the bare name when it lies directly in the attachment folder.
    static QString ToStoredPath(const QString& fileName);
    static QString ToStoredPathIn(const QString& fileName, const QString& folder);
    // A bare name in the attachment folder (unchanged without a provider), an absolute link unchanged;
    // empty for an entry that is refused.
    static QString ToFullPath(const QString& entry);
    static bool IsSafeEntry(const QString& entry);
    static bool IsLinkEntry(const QString& entry);
};

// Asks the user for a file to attach, in a dialog owned by owner (none when nullptr); empty when
// cancelled. Kept as a routine so that code without windows can ask through it.
using TAttachmentFileChooser = std::function<QString(QWidget* owner)>;

// The attachment entries of one record, as kept in its memo column (CR LF between entries). Entries
// compare without regard to letter case; adding never stores one twice.
class TqrAttachmentList
{
public:
    QString GetText() const;
    void SetText(const QString& text);
    int GetCount() const { return int(entries_.size()); }
    QString Entry(int index) const { return entries_.at(index); }
    QString GetFullPath(int index) const;
    // The index of the file's stored form; -1 when absent.
    int IndexOf(const QString& fileName) const;

    // Copies the file by the options' rules and stores it; the index of its entry, -1 when there is
    // nothing to store.
    int Add(const QString& fileName);
    // Stores the file where it lies (by bare name when it lies in the attachment folder); -1 for a
    // name that could not be stored as one entry (a control character in it).
    int AddLink(const QString& fileName);
    int AddToFolder(const QString& fileName, const QString& folder);
    void Delete(int index);
    void MoveUp(int index);
    void MoveDown(int index);
    bool IsLink(int index) const;
    // Opens the file with the user's program. Refused (false) for an unsafe entry, a missing file, one
    // that is no regular file, or an executable one or a desktop entry, which would run rather than
    // open; false too when the desktop did not open it. On false, failure gets the text that tells the
    // user why, when given.
    bool Open(int index, QString* failure = nullptr) const;

private:
    int Append(const QString& stored);

    QStringList entries_;
};
