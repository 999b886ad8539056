#pragma once

#include <QString>
#include <QWidget>

class ApplicationExtended_Interface;
class QPrinter;
class QTextStream;

// The 3D-plot page: the SPL map of the venue in three dimensions, with its
// memory slots, printout, CSV and PNG exports.
class C3dPlotView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    C3dPlotView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetupUi();
    // Each time the page becomes current.
    void Activate();
    // After a venue change.
    void Update();
    // Empties the page's memory slots (when a project closes).
    void ClearMemoryWidgets();
    // Writes the SPL data of the plot as CSV to the open stream.
    void ExportCsv(QTextStream& stream);
    // Writes the page as a PNG picture; false when the file cannot be
    // written.
    bool ExportPng(const QString& fileName);
    // Draws the 3D-plot printout on the printer.
    void Print(QPrinter* printer);

signals:
    // A change on the page that marks the project changed.
    void Modified();

private:
    ApplicationExtended_Interface* m_application = nullptr;
    bool m_built = false;
};
