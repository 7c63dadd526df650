#pragma once

#include <QWidget>

class TDataSource;
class TqrFieldDataLink;
class TqrDBRichViewEditFrame;
class TqrDBRichViewEditor;

// The data-aware rich-text control of the record editors: the rich-text frame (toolbars, commands,
// attachment list) filling the control, bound to a rich column (DataSource, DataField).
class TqrDBRichViewEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding READ DataBinding)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString AttachmentsDataField READ AttachmentsDataField WRITE SetAttachmentsDataField)
    Q_PROPERTY(bool AllowEditAttachment READ AllowEditAttachment WRITE SetAllowEditAttachment)
    Q_PROPERTY(bool AdvancedEdit READ AdvancedEdit WRITE SetAdvancedEdit)
    Q_PROPERTY(bool ToolbarVisible READ ToolbarVisible WRITE SetToolbarVisible)

public:
    explicit TqrDBRichViewEdit(QWidget* parent = nullptr);

    // The editor's binding; the data source becomes none when the source is destroyed.
    TqrFieldDataLink* DataBinding() const;
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* dataSource);
    QString DataField() const;
    void SetDataField(const QString& fieldName);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    // The attachments column of the frame's attachment list; empty without one.
    QString AttachmentsDataField() const;
    void SetAttachmentsDataField(const QString& fieldName);
    bool AllowEditAttachment() const;
    void SetAllowEditAttachment(bool value);
    bool AdvancedEdit() const;
    void SetAdvancedEdit(bool value);
    bool ToolbarVisible() const;
    void SetToolbarVisible(bool value);

    TqrDBRichViewEditFrame* Frame() const { return frame_; }
    TqrDBRichViewEditor* GetRichViewEdit() const;
    // Gives the focus to the editor unless it or the attachment list has it.
    void FocusEditor();
    // Writes the editor's content into its column; the record editors call it before they save.
    void CommitEdit();
    void PageSetup();
    void Print();
    void PrintPreview();
    // Closes the find and replace windows; the record editors call it when they close.
    void CloseFindDialogs();
    void SetDefaultFont(const QString& name, int pointSize, const QColor& colour);
    void SetDefaultFontFrom(const QFont& font, const QColor& colour);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    TqrDBRichViewEditFrame* frame_;
};
