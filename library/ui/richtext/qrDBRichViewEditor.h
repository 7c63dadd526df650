#pragma once

#include "controls/qrFieldDataLink.h"

#include <QTextEdit>

#include <optional>

// The data-aware rich-text editor: it shows the rich column of the data source's current row and writes
// the content back when it loses the focus or when CommitEdit is called. The column holds the stored form
// of TRichTextStore; a value in RTF or plain text (older rows, imports) is shown as such and stored in
// that form once edited. Typing into a browsed row puts the data set into edit state.
// The clipboard and drag and drop carry the stored form, RTF, plain text and pictures; HTML from other
// programs is taken as RTF or text only, so content never refers to outside files.
class TqrDBRichViewEditor : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding READ DataBinding)

public:
    static constexpr char NativeMimeType[] = "application/x-morvallinpim-richtext";

    explicit TqrDBRichViewEditor(QWidget* parent = nullptr);

    TqrFieldDataLink* DataBinding() const { return link_; }
    TDataSource* DataSource() const { return link_->DataSource(); }
    void SetDataSource(TDataSource* dataSource);
    const QString& DataField() const { return link_->DataField(); }
    void SetDataField(const QString& fieldName);
    // The bound column; null when unbound or when the data set has no such column.
    TField* Field() const { return link_->Field(); }
    // Read-only as asked, and also while the bound data set cannot be modified.
    bool ReadOnlyAsked() const { return readOnlyAsked_; }
    void SetReadOnlyAsked(bool value);

    // Writes the content into the column when it changed since it was shown or last written. Errors of the
    // data set reach the caller.
    void CommitEdit();
    bool ContentModified() const { return contentModified_; }
    // Marks the content changed, as typing does (for changes that are not text, such as the background).
    void MarkModified();

    // Inserts stored rich text, RTF, a picture or text at the cursor, as a paste would.
    bool InsertMimeData(const QMimeData* source);

signals:
    // Writing the content or entering edit state failed; the message is the error's.
    void EditFailed(const QString& message);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void ShowField();
    void UpdateReadOnly();

    TqrFieldDataLink* link_;
    bool readOnlyAsked_ = false;
    bool showing_ = false;
    bool writing_ = false;
    bool contentModified_ = false;
    // The column's value the unmodified content shows: a list that posts another row, or follows a
    // change made elsewhere, announces the row shown again with its value as it was.
    std::optional<QByteArray> shownValue_;
};
