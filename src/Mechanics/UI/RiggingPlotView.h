#pragma once

#include <QWidget>

class ApplicationExtended_Interface;
class QPrinter;

// The rigging-plot page: the hanging points, loads and overall dimensions
// of the selected source, and the rigging printouts.
class RiggingPlotView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    RiggingPlotView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetupUi();
    void Update();
    // The rigging plot of the selected source, of all sources, and of the
    // selected point-source group.
    void Print(QPrinter* printer);
    void PrintAll(QPrinter* printer);
    void PrintPointSource(QPrinter* printer);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    bool m_built = false;
};
