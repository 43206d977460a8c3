#pragma once

#include <QString>

namespace tpv {

// The public texts of the two mail sender screens. They outlive the screens:
// a caller fills them before a screen is made, or without making it at all,
// and a screen made later reads what they hold. Reached through
// app.state<TextosFrmEmail>() and app.state<TextosFrmEmail2>().
struct TextosFrmEmail {
    QString AsuntoEmail;  // subject of FrmEmail's mail
};

struct TextosFrmEmail2 {
    QString AsuntoEmail;  // subject of FrmEmail2's mail
    QString DirrEmail;    // its recipient address
};

} // namespace tpv
