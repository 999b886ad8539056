#include "Application/UI/MainWindow.h"

#include "Utility/UI/AppProgressDialog.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_progressDialog(new AppProgressDialog(this)) {}

void MainWindow::ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled)
{
    m_progressDialog->SetProgressInformation(minimum, maximum, value, visible, okVisible, okEnabled);
}

void MainWindow::UpdateProgressMessage(const QString& message)
{
    m_progressDialog->SetStatusText(message);
}

AppProgressDialog* MainWindow::GetProgressDialog() const
{
    return m_progressDialog;
}
