#pragma once

#include "DateTime.h"
#include "Exception.h"
#include "qrIniContent.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <shared_mutex>

// A value a settings file cannot hold, or a settings file that cannot be written.
class EIniFileException : public Exception
{
public:
    using Exception::Exception;
};

// A settings file that cannot be written.
class EIniFileWriteError : public EIniFileException
{
public:
    using EIniFileException::EIniFileException;
};

// INI files in our own reading (see TIniContent); unlike QSettings, values are taken as they stand,
// without escapes or lists. Section and key names ignore letter case. Text is UTF-8; a byte-order
// mark is accepted. Files are written to a temporary file beside the target and renamed.
class TCustomIniFile
{
public:
    explicit TCustomIniFile(QString fileName);
    virtual ~TCustomIniFile();
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return fileName_; }

    // A key that is missing reads as Default; a key present with an empty value reads as empty text.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Raises EIniFileException when the value holds a line break, which the file cannot keep, or when
    // the file cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value);

    // Decimal, or hexadecimal after "$" or "0x"; Default when missing, empty or not a 32-bit integer.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    // Read as an integer, any value but 0 meaning true; written as 1 or 0.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    // Written with "." as decimal point; read with "." or the user's decimal separator.
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;
    void WriteFloat(const QString& section, const QString& key, double value);
    // The time of day of a TDateTime (its fraction), written "hh:mm:ss"; read as "h:mm", "h:mm:ss" or the
    // user's time format.
    TDateTime ReadTime(const QString& section, const QString& key, TDateTime defaultValue) const;
    void WriteTime(const QString& section, const QString& key, TDateTime value);

    QStringList ReadSections() const;
    // Keys of the section in file order, duplicates included.
    QStringList ReadSection(const QString& section) const;
    // "key=value" of every entry of the section in file order, duplicates included.
    QStringList ReadSectionValues(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Writes pending changes to the file; raises EIniFileException when it cannot.
    virtual void UpdateFile() = 0;
    // While held, reads answer the content as last read or written through this object, without
    // looking at the file again; for many reads in a row, such as those of an import. Writes still go
    // to the file at once. Holds do not nest. In-memory files answer from memory anyway.
    virtual void SetContentHeld(bool) { }

protected:
    // Runs the reader on the current content.
    virtual void Inspect(const std::function<void(const TIniContent&)>& reader) const = 0;
    // Applies the change to the content and stores it as the back-end does.
    virtual void Change(const std::function<void(TIniContent&)>& change) = 0;

    // File text decoded from UTF-8, without a leading byte-order mark; when the mark is required and
    // missing, the empty text. A missing or unreadable file gives the empty text.
    static QString LoadText(const QString& fileName, bool markRequired);
    static void SaveText(const QString& fileName, const QString& text, bool withMark);

private:
    template <class Result> Result Query(const std::function<Result(const TIniContent&)>& query) const;

    QString fileName_;
};

// Every read and every write goes to the file at once. What was read is kept while the file stays the
// same file (its identity, size and time), so that many reads of a large file parse it once; while the
// content is held, the file is not looked at for reads at all.
class TIniFile : public TCustomIniFile
{
public:
    explicit TIniFile(QString fileName);

    void UpdateFile() override { }
    void SetContentHeld(bool held) override;

protected:
    void Inspect(const std::function<void(const TIniContent&)>& reader) const override;
    void Change(const std::function<void(TIniContent&)>& change) override;

private:
    struct TFileStamp {
        quint64 Device = 0;
        quint64 Inode = 0;
        qint64 Size = -1;
        qint64 ModifiedNSecs = 0;
        qint64 ChangedNSecs = 0;
        bool operator==(const TFileStamp&) const = default;
    };
    // The stamp of the file now; the empty stamp when it is missing.
    TFileStamp Stamp() const;
    // The file's content, parsed again only when its stamp changed; called with the cache locked.
    const TIniContent& FileContent() const;
    // The held content while held, else the file's.
    const TIniContent& Content() const;

    mutable std::mutex cacheLock_;
    mutable TFileStamp cachedStamp_;
    mutable TIniContent cached_;
    bool held_ = false;
};

// Reads the file when made and writes it back as a whole on UpdateFile. Reads may come from another
// thread while the owner's thread writes.
class TMemIniFile : public TCustomIniFile
{
public:
    // An empty name makes an empty file that cannot be written back.
    explicit TMemIniFile(QString fileName);

    void UpdateFile() override;

    // The whole content as the file would hold it.
    QString GetText() const;
    void SetText(const QString& text);
    void Clear();

protected:
    // For files that must begin with the UTF-8 byte-order mark: without it they read as empty, and
    // they are written with it.
    TMemIniFile(QString fileName, bool markRequired);

    void Inspect(const std::function<void(const TIniContent&)>& reader) const override;
    void Change(const std::function<void(TIniContent&)>& change) override;

private:
    bool markRequired_;
    mutable std::shared_mutex lock_;
    TIniContent content_;
};

// An in-memory INI file of UTF-8 text that begins with the byte-order mark, as language and tips
// files do; a file without the mark reads as empty.
class TUTF8IniFile : public TMemIniFile
{
public:
    explicit TUTF8IniFile(QString fileName);
};
