#pragma once

#include "forms/qrBaseForms.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class TDataSource;
class TInfoObject;
class TqrDBAttachmentsEdit;
class TqrDBMemo;
class TqrDBRichViewEdit;

// The comment pane of a record list: the focused record's comment (a note's content), edited in
// place through the list's data source.
class TInfoCommentFrame : public TqrBaseFrame
{
    Q_OBJECT

public:
    explicit TInfoCommentFrame(QWidget* owner = nullptr);

    virtual void SetDataSource(TDataSource* source) { (void)source; }
    // The record class's comment column.
    virtual void SetDataField(const QString& fieldName) { (void)fieldName; }
    // The record on the list's cursor; nullptr when none.
    virtual void SetRecord(TInfoObject* record) { (void)record; }
    // Hands what is typed but not yet in the row to the record's column.
    virtual void CommitEdit() { }
};

// The comment as rich text with the simple editing toolbar, in the default comment font as it was when
// the frame was made. The editor and its toolbars are made when the frame first shows: a list whose
// comment pane stays hidden never needs them.
class TInfoRichViewEditCommentFrame : public TInfoCommentFrame
{
    Q_OBJECT

public:
    explicit TInfoRichViewEditCommentFrame(QWidget* owner = nullptr);

    void SetDataSource(TDataSource* source) override;
    void SetDataField(const QString& fieldName) override;
    // Nothing to hand over before the editor is made.
    void CommitEdit() override;
    // nullptr until the frame has shown.
    TqrDBRichViewEdit* Editor() const { return edtComment; }

protected:
    enum class TToolbar { Simple, Advanced };
    TInfoRichViewEditCommentFrame(QWidget* owner, TToolbar toolbar);
    void showEvent(QShowEvent* event) override;

private:
    void MakeEditor();

    const TToolbar toolbar_;
    QFont defaultFont_;
    QColor defaultFontColor_;
    TDataSource* source_ = nullptr;
    QString fieldName_;
    TqrDBRichViewEdit* edtComment = nullptr;
};

// The same with the advanced editing toolbar (a note's content).
class TInfoAdvancedRichViewEditCommentFrame : public TInfoRichViewEditCommentFrame
{
    Q_OBJECT

public:
    explicit TInfoAdvancedRichViewEditCommentFrame(QWidget* owner = nullptr);
};

// The comment as plain text in the record-details font, followed as the fonts change, with the
// record's attachments beside it (a desktop note's text).
class TInfoMemoCommentFrame : public TInfoCommentFrame
{
    Q_OBJECT

public:
    explicit TInfoMemoCommentFrame(QWidget* owner = nullptr);
    ~TInfoMemoCommentFrame() override;

    void SetDataSource(TDataSource* source) override;
    void SetDataField(const QString& fieldName) override;

private:
    void ApplyFont();
    void OptionsChanged(quint16 flags);

    TqrDBMemo* mmComment;
    TqrDBAttachmentsEdit* aeAttachments;
    TDataSource* source_ = nullptr;
    QString fieldName_;
};

// Makes the comment frame a list page shows.
using TInfoCommentFrameClass = std::function<TInfoCommentFrame*(QWidget* owner)>;
