#pragma once

#include <functional>

class QPushButton;
class QWidget;
class IWorkPageNavigatorListener;

// The navigators' link "C&ustomize Current View...": a flat button in the frame's font, in blue.
QPushButton* NewCustomizeViewLink(QWidget* parent, std::function<void()> onClick);
// The panel at a navigator's bottom that holds the link, with a separator above it.
QWidget* NewCustomizeViewLinkPanel(QWidget* parent, QPushButton* link);
void ApplyCustomizeViewLinkFont(QPushButton* link);
// Runs the view customising dialog of the listener's current page when it is a list page.
void CustomizeCurrentView(IWorkPageNavigatorListener* listener);
