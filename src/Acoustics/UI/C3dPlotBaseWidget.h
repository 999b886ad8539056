/*
 * Holds the state that the 3D plot scenes built on the OpenGL widget work with: the application,
 * project and view manager, the view type used as the key for view settings, and the print, pan,
 * pen and viewport values.
 */
#pragma once

#include "Application/Controller/ViewManager.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QRect>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class MainArrayController;
class Project_Interface;

class C3dPlotBaseWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    C3dPlotBaseWidget(ApplicationExtended_Interface* application, QWidget* parent);

    virtual bool MainAxisAndDispersionLinesVisible();
    void DrawMainArray(QSharedPointer<MainArrayController> mainArray);

protected:
    ApplicationExtended_Interface* m_app = nullptr;
    ViewPropertiesType m_viewPropertiesType = ViewPropertiesType(0);
    bool m_printMode = false;
    int m_penWidth = 1;
    bool m_panMode = false;
    QRect m_viewport;
    Project_Interface* m_project = nullptr;
    ViewManager* m_viewManager = nullptr;
};
