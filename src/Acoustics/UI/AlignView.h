#pragma once

#include <QWidget>

class ApplicationExtended_Interface;
class QPrinter;

// The alignment page: the delays and phase of the source groups against
// one another at the test points, and its printout.
class AlignView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    AlignView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetupUi();
    // Each time the page becomes current.
    void Activate();
    void Update();
    // Draws the alignment printout on the printer.
    void Print(QPrinter* printer);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    bool m_built = false;
};
