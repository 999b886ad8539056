#pragma once

#include <QWidget>

class ApplicationExtended_Interface;
class QPrinter;

// The part-list page: the cabinets, rigging parts, amplifiers and
// accessories the project needs, in detail and in total, and their
// printouts.
class PartListView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    PartListView(ApplicationExtended_Interface* application, QWidget* parent);

    // Also follows the application's part-list changes from here on.
    void SetupUi();
    // Each time the page becomes current; the same as Update.
    void Activate();
    void Update();
    // The detailed and the summarized part list; they leave the printer's
    // orientation as it is.
    void Print(QPrinter* printer);
    void PrintTotal(QPrinter* printer);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    bool m_built = false;
};
