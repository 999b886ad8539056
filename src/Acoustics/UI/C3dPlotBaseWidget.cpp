#include "Acoustics/UI/C3dPlotBaseWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"

C3dPlotBaseWidget::C3dPlotBaseWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : OpenGLWidget(parent), m_app(application)
{
    if (m_app)
        m_project = m_app->GetProject();
    if (m_project)
        m_viewManager = m_project->GetViewManager();
}

bool C3dPlotBaseWidget::MainAxisAndDispersionLinesVisible()
{
    return !m_viewManager || m_viewManager->ShowSourceDispersion(m_viewPropertiesType);
}

void C3dPlotBaseWidget::DrawMainArray(QSharedPointer<MainArrayController> mainArray)
{
    if (!mainArray)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(GLfloat(m_penWidth));
    glColor3d(0.3, 0.3, 0.3);
    for (const QSharedPointer<Loudspeaker>& cabinet : mainArray->GetLoudspeakers(true, true))
    {
        const QList<Point> faces = cabinet ? cabinet->Get3dView() : QList<Point>();
        for (int i = 0; i + 3 < faces.size(); i += 4)
        {
            glBegin(GL_LINE_LOOP);
            for (int k = 0; k < 4; ++k)
                glVertex3d(faces.at(i + k).x(), faces.at(i + k).y(), faces.at(i + k).z());
            glEnd();
        }
    }
    glPopMatrix();
}
