/*
 * Holds the process's one renderer, which stays empty until set_renderer is called.
 */
#include "render_hook.h"

namespace host {
namespace {

Renderer& registered() {
    static Renderer r;
    return r;
}

}  // namespace

void set_renderer(Renderer r) { registered() = std::move(r); }

const Renderer& renderer() { return registered(); }

}  // namespace host
