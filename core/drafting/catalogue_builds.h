// The build function of each template, by its file: letters, pleadings,
// evidence and motions. templates.cpp lists them in catalogue order.
#pragma once

#include "base/html.h"
#include "drafting/template_context.h"

namespace dw::drafts {

// letters.cpp
Html demand(const TemplateContext& t);
Html engage(const TemplateContext& t);
Html update(const TemplateContext& t);

// pleadings.cpp
Html preaction(const TemplateContext& t);
Html writ(const TemplateContext& t);
Html soc(const TemplateContext& t);
Html moa(const TemplateContext& t);
Html sod(const TemplateContext& t);
Html npo(const TemplateContext& t);
Html reply(const TemplateContext& t);
Html coc(const TemplateContext& t);

// evidence.cpp
Html wso(const TemplateContext& t);
Html low(const TemplateContext& t);
Html lod(const TemplateContext& t);
Html aos(const TemplateContext& t);
Html fwa(const TemplateContext& t);

// motions.cpp
Html mon(const TemplateContext& t);
Html ais(const TemplateContext& t);
Html exparte(const TemplateContext& t);
Html eot(const TemplateContext& t);

// The opening of a witness statement or an affidavit by a deponent
// (evidence.cpp).
Html deponentIntro();

}  // namespace dw::drafts
