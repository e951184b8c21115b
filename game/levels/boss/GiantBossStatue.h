// The enemy statue of the giant boss level: the ordinary statue with what its break needs as
// children — the cracking stone that bursts ("BreakApart"), the blast of the explosion, and the
// giant waiting inside, hidden until the stone is gone.
#pragma once

namespace engine {
class TemplateRegistry;
}

namespace veloria {

// "Statues/GiantBossStatue".
void RegisterGiantBossStatue(engine::TemplateRegistry& registry);

}  // namespace veloria
