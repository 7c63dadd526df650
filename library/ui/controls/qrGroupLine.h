#pragma once

#include <QWidget>

// A caption followed by an etched horizontal rule, heading a group of controls. The control is as high
// as its caption's text, one blank when the caption is empty.
class TqrGroupLine : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int LabelLeft READ LabelLeft WRITE SetLabelLeft)
    Q_PROPERTY(
        int AddSpacesBeforeLabelCaption READ AddSpacesBeforeLabelCaption WRITE SetAddSpacesBeforeLabelCaption)
    Q_PROPERTY(
        int AddSpacesAfterLabelCaption READ AddSpacesAfterLabelCaption WRITE SetAddSpacesAfterLabelCaption)

public:
    explicit TqrGroupLine(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int LabelLeft() const { return labelLeft_; }
    void SetLabelLeft(int left);
    int AddSpacesBeforeLabelCaption() const { return spacesBefore_; }
    void SetAddSpacesBeforeLabelCaption(int count);
    int AddSpacesAfterLabelCaption() const { return spacesAfter_; }
    void SetAddSpacesAfterLabelCaption(int count);

    // The caption with its blanks, as drawn.
    QString ShownCaption() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString MeasuredText() const;
    void AdjustHeight();

    QString caption_;
    int labelLeft_ = 16;
    int spacesBefore_ = 1;
    int spacesAfter_ = 1;
};
