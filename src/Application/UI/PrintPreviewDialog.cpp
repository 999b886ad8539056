#include "Application/UI/PrintPreviewDialog.h"

#include <QStyle>
#include <QStyleFactory>

PrintPreviewDialog::PrintPreviewDialog(QPrinter* printer, QWidget* parent, Qt::WindowFlags flags)
    : QPrintPreviewDialog(printer, parent, flags)
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Macintosh")))
    {
        // The dialog owns its style, which lives as long as the dialog uses it.
        style->setParent(this);
        setStyle(style);
    }
}

PrintPreviewDialog::~PrintPreviewDialog() = default;
