#pragma once

#include "Application/UI/MainWindowServices.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

namespace TestSupport
{
// The application's own answers, but a print dialog prints to the PDF file
// named in pdf; every other dialog is rejected. dialogs counts those asked.
class PdfPrintServices : public ApplicationMainWindowServices
{
public:
    using ApplicationMainWindowServices::ApplicationMainWindowServices;
    int RunDialog(QDialog* dialog) override
    {
        ++dialogs;
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        if (!print)
            return QDialog::Rejected;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        return QDialog::Accepted;
    }
    QString pdf;
    int dialogs = 0;
};
} // namespace TestSupport
