// The mine's template "Gold": a grey rock with a gold heap in front of it, both drawn as
// vector shapes; the heap is the part that shrinks as gold is taken.
#pragma once

namespace engine {
class TemplateRegistry;
}

namespace veloria {

void RegisterMineTemplate(engine::TemplateRegistry& registry);

}  // namespace veloria
