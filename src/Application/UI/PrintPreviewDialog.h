#pragma once

#include <QPrintDialog>
#include <QPrintPreviewDialog>

class QComboBox;
class QPrinter;

// Qt's print preview, drawn in the platform style "Macintosh" where the
// platform has it (elsewhere it keeps the application's style). The pages
// come from whoever answers paintRequested(QPrinter*).
//
// By keys: Tab walks the pages' view, the tool bar's buttons, the zoom and
// the page number. Leaving the zoom unedited keeps the zoom as it was (Qt's
// own took the shown text as a typed zoom and left the fit to the width).
class PrintPreviewDialog : public QPrintPreviewDialog
{
public:
    PrintPreviewDialog(QPrinter* printer, QWidget* parent, Qt::WindowFlags flags);
    ~PrintPreviewDialog() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_zoom = nullptr;
};

// Qt's print dialog, as the program asks for one.
//
// By keys, Qt's page settings (the printer properties' Page tab, the
// preview's page setup) read from the top: the unit, then the paper (Qt's
// own walked the paper size first and the unit above it next); the
// properties' job options follow their tab, not the dialog's buttons.
class TrevaloPrintDialog : public QPrintDialog
{
public:
    TrevaloPrintDialog(QPrinter* printer, QWidget* parent);
    ~TrevaloPrintDialog() override;
};
