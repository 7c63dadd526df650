#pragma once

#include <initializer_list>
#include <utility>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// The layout the password windows share: an optional prompt, a title and an edit per row, an optional
// tip, and OK (default) and Cancel (closes with cancel) at the bottom right; the window keeps its size.
class TPasswordFormLayout
{
public:
    static void Arrange(QDialog* form, QLabel* prompt,
        std::initializer_list<std::pair<QLabel*, QLineEdit*>> rows, QLabel* tip, QPushButton* ok,
        QPushButton* cancel);
};
