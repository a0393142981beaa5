/*
 * Draws one gauge or one panel and writes it as a PNG. Loading, setting up and drawing all come
 * before write_png, so an error in any of them is thrown before the output is touched.
 */
#include "commands.h"

#include "panel.h"
#include "renderer.h"

namespace host::render {

void render_gauge(const std::string& module, const std::string& gauge, const PictureJob& job) {
    Session session;
    GaugeView& g = session.load(resolve_module(module, job.module_dir)).gauge(gauge);
    job.setup.apply_to(session);
    const Surface picture = draw_gauge(scene_of(session, g), {.large = job.large, .night = job.night});
    write_png(picture.get(), job.output);
}

void render_panel(const std::string& panel_file, const PictureJob& job) {
    const Panel panel = read_panel(panel_file);
    const Surface picture = draw_panel(panel, {.module_dir = job.module_dir, .setup = job.setup, .night = job.night});
    write_png(picture.get(), job.output);
}

}  // namespace host::render
