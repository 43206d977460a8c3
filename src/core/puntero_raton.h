#pragma once

namespace tpv {

// The screen's mouse pointer, as the till's procedures switch it: the busy
// hourglass during a long step, and back to the default arrow at its end.
// Without a GUI (tools, some tests) both do nothing.

// Shows the busy pointer over every window.
void PonPunteroEspera();
// Drops every busy pointer set so far, leaving the default arrow.
void PonPunteroNormal();

// The busy pointer for the life of a scope, the default arrow again however
// the scope ends.
class PunteroEsperaMientras
{
public:
    PunteroEsperaMientras() { PonPunteroEspera(); }
    ~PunteroEsperaMientras() { PonPunteroNormal(); }
    PunteroEsperaMientras(const PunteroEsperaMientras &) = delete;
    PunteroEsperaMientras &operator=(const PunteroEsperaMientras &) = delete;
};

} // namespace tpv
