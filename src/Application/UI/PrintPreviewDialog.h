#pragma once

#include <QPrintPreviewDialog>

class QPrinter;

// Qt's print preview, drawn in the platform style "Macintosh" where the
// platform has it (elsewhere it keeps the application's style). The pages
// come from whoever answers paintRequested(QPrinter*).
class PrintPreviewDialog : public QPrintPreviewDialog
{
public:
    PrintPreviewDialog(QPrinter* printer, QWidget* parent, Qt::WindowFlags flags);
    ~PrintPreviewDialog() override;
};
