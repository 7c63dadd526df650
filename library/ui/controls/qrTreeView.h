#pragma once

#include <QTreeView>

// A tree view whose scroll bars can be switched off for trees sized to fit their content.
class TqrTreeView : public QTreeView
{
    Q_OBJECT
    Q_PROPERTY(bool NoScroll READ NoScroll WRITE SetNoScroll)

public:
    explicit TqrTreeView(QWidget* parent = nullptr);

    bool NoScroll() const { return noScroll_; }
    void SetNoScroll(bool value);

private:
    bool noScroll_ = false;
};
