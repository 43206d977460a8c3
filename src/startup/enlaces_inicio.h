#pragma once

namespace tpv {

// The start-up now calls the user-groups services (core/grupos_usuarios.h)
// and the gift-ticket print modifier (core/modificador_ticket_regalo.h)
// directly; no links are left here. Kept empty until nothing includes it.
struct EnlacesInicio {
};

} // namespace tpv
