#pragma once

#include <QMainWindow>

class AppProgressDialog;

// The application's main window. So far it holds the progress dialog that
// long operations of the application report to; its views, actions and
// menus come with it later.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Always with the range 0 to 100.
    void ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled);
    void UpdateProgressMessage(const QString& message);
    AppProgressDialog* GetProgressDialog() const;

private:
    AppProgressDialog* m_progressDialog = nullptr;
};
