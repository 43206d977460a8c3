#include "ui/teclas_numericas.h"

#include <QKeyEvent>

namespace tpv::ui {

TeclaNumerica ClasificaTeclaNumerica(const QKeyEvent &tecla, bool teclasEdicion)
{
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TeclaNumerica::Acepta;
    case Qt::Key_Backspace:
        return TeclaNumerica::Pasa;
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (teclasEdicion)
            return TeclaNumerica::Pasa;
        break;
    default:
        break;
    }
    const QString texto = tecla.text();
    const bool cifra = texto.size() == 1 && !(tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                       && ((texto[0] >= u'0' && texto[0] <= u'9') || texto[0] == u',');
    return cifra ? TeclaNumerica::Pasa : TeclaNumerica::Traga;
}

bool FiltraTeclaNumerica(const QKeyEvent &tecla, bool teclasEdicion, const std::function<void()> &acepta)
{
    switch (ClasificaTeclaNumerica(tecla, teclasEdicion)) {
    case TeclaNumerica::Acepta:
        acepta();
        return true;
    case TeclaNumerica::Pasa:
        return false;
    case TeclaNumerica::Traga:
        break;
    }
    return true;
}

} // namespace tpv::ui
