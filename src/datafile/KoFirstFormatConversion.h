#pragma once

#include <QString>

class TKoDBFileBase;
class TqrConnectionBase;

// Makes a file of the current format (2.0.7) out of a copy of an open first-format file, step by step;
// the first-format file itself is only read. The copy keeps the first format's database password until
// its first open re-keys it.
class TKoFirstFormatConversion
{
public:
    // Raises what a step raises, newFileName then untouched. The attachments come from
    // oldAttachmentFolder: the open file may be a copy of the first-format file.
    static void Run(
        const TKoDBFileBase& oldFile, const QString& oldAttachmentFolder, const QString& newFileName);

private:
    static void AddColumns(TqrConnectionBase& connection);
    static void SetCurrentVersion(TqrConnectionBase& connection);
    // Photos and attachments: files inside the old file's own attachment folder are copied into the new
    // one; every other path stays a link, never copied.
    static QString CarryFile(const QString& path, const QString& oldFolder, const QString& newFolder);
    static void ConvertPhotos(
        TqrConnectionBase& connection, const QString& oldFolder, const QString& newFolder);
    static void ConvertDeletedOccurrences(TqrConnectionBase& connection);
    static void ConvertAttachments(TqrConnectionBase& connection, const QString& ownerTable,
        const QString& attachmentTable, const QString& keyColumn, const QString& oldFolder,
        const QString& newFolder);
    static void FillContentBriefs(TqrConnectionBase& connection, const QString& table);
};
