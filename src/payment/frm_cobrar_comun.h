#pragma once

#include <QChar>
#include <QColor>
#include <QString>

namespace tpv {

// What the files of the payment screen (FrmCobrar) share.

inline const QChar CRFrmCobrar(13);

inline const QColor kRojoFrmCobrar(255, 0, 0);
inline const QColor kGrisOscuroFrmCobrar(28, 28, 28);

inline bool sinCliente(const QString &cliente) { return cliente.isEmpty() || cliente == u"0"; }

// The screen's texts break their lines with CR; a label breaks on LF.
inline QString conSaltos(QString texto) { return texto.replace(QChar(13), QChar(10)); }

} // namespace tpv
