#pragma once

#include <QWidget>

class ApplicationExtended_Interface;
class QPrinter;
class QTextStream;

// The devices page: the amplifiers and audio-network devices of the
// project and how the cabinets are patched to their channels.
class DevicesView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    DevicesView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetupUi();
    // Writes the patch as CSV to the open stream.
    void ExportCsv(QTextStream& stream);
    // Links the cabinets of every source group to amplifier channels, with
    // progress messages, and marks the project changed.
    void LinkCabinets() const;
    // Draws the amplifier configurations of all sources on the printer.
    void Print(QPrinter* printer);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    bool m_built = false;
};
