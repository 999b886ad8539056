#pragma once

#include "Application/Controller/HelpContentManager_Abstract.h"

#include <QObject>

class ApplicationExtended_Interface;

// The application's help: the manual shown by the helpViewer program beside
// the executable, in the colours of the display mode at its start, errors
// in the program's message box.
class HelpContentManager : public QObject, public HelpContentManager_Abstract
{
    Q_OBJECT

public:
    HelpContentManager(ApplicationExtended_Interface* application, QObject* parent);
    ~HelpContentManager() override;

    // The last one created; null when it is gone.
    static HelpContentManager* getInstance();

protected:
    QString applicationColorMode() const override;
    QString locateHelpViewer() const override;
    void showError(const QString& message) override;

private:
    ApplicationExtended_Interface* m_application = nullptr;
};
