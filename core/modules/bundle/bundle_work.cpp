/*
 * Writes the JSON from which the page lays a bundle out, in three messages: pourWork sends the
 * flow documents and an index with placeholder references, indexWork the index with numbered ones,
 * and planWork the final run of pages. The job is only read here, so docPages and fit must be
 * filled in before indexWork, and plan before planWork.
 */
#include "modules/bundle/bundle_work.h"

#include "base/json_writer.h"
#include "bundle/bundle_index.h"
#include "bundle/cover.h"
#include "bundle/divider.h"

namespace dw {

namespace {

std::vector<const CaseDocument*> docsOf(const CompileJob& job) {
  std::vector<const CaseDocument*> docs;
  for (auto& d : job.facts.docs) docs.push_back(&d);
  return docs;
}

Html indexFor(const CompileJob& job, const std::vector<std::string>& refs) {
  return indexHtml(job.facts, docsOf(job), job.groups, refs);
}

// {"job": id, <key>: … } with the body written by `body`.
template <class F>
std::string work(const CompileJob& job, const char* key, F body) {
  // The key is already written when `body` runs, so `body` must write exactly one value and close
  // what it opens; the end() after it then closes the outer object.
  std::string out;
  JsonWriter w(out);
  w.object().key("job").value(job.id).key(key);
  body(w);
  w.end();
  return out;
}

void stamps(JsonWriter& w, const PageStamps& s) {
  w.key("stamps").object();
  w.key("headLeft").value(s.headLeft).key("headRight").value(s.headRight);
  w.key("footLeft").value(s.footLeft).key("footRight").value(s.footRight);
  w.end();
}

}  // namespace

// Both numbers count from 0: job "j1", document 2, page 0 gives /doc/bundle/j1/2/0.jpg.
std::string scanAddress(const std::string& job, size_t doc, size_t page) {
  return "/doc/bundle/" + job + "/" + std::to_string(doc) + "/" + std::to_string(page) + ".jpg";
}

std::string pourWork(const CompileJob& job) {
  return work(job, "pour", [&](JsonWriter& w) {
    w.object().key("flows").array();
    for (size_t d = 0; d < job.contents.size(); ++d) {
      if (job.contents[d].form != DocContent::Form::flow) continue;
      // `doc` is the place in job.contents, not in the flows array: a scanned document followed by
      // two flow documents gives 1 and 2. planWork names documents by the same numbers.
      w.object().key("doc").value(d).key("html").value(job.contents[d].flow.str()).end();
    }
    w.end();
    // The index needs one reference per document, but the numbering is worked out later, in
    // indexWork.
    std::vector<std::string> placeholders(job.contents.size(), std::string(kRefPlaceholder));
    w.key("index").value(indexFor(job, placeholders).str()).end();
  });
}

std::string indexWork(const CompileJob& job) {
  Numbering n = number(job.groups, job.docPages, job.fit->assumed(), job.settings.dividers);
  return work(job, "index", [&](JsonWriter& w) { w.value(indexFor(job, n.refs).str()); });
}

std::string planWork(const CompileJob& job) {
  const BundlePlan& plan = *job.plan;
  return work(job, "plan", [&](JsonWriter& w) {
    w.array();
    for (const PlanPage& p : plan.pages) {
      w.object();
      switch (p.source) {
        case PageSource::cover:
          w.key("cover").value(
              coverHtml(job.facts, job.settings, plan.numbering.total, job.today).str());
          break;
        case PageSource::index:
          w.key("index").value(p.page);
          break;
        case PageSource::divider:
          // For a divider `part` is a place in job.groups; for a document page it is a place in
          // job.contents and facts.docs, which must keep the same order.
          w.key("html").value(dividerHtml(job.groups[p.part].letter).str());
          w.key("cls").value("divider-page");
          break;
        case PageSource::document: {
          const DocContent& content = job.contents[p.part];
          if (content.form == DocContent::Form::scans) {
            // `page` counts from 0 here, so the alt text adds 1: page 0 is read out as "page 1".
            const ScanPage& image = content.scans[static_cast<size_t>(p.page)];
            w.key("scan").value(scanAddress(job.id, p.part, static_cast<size_t>(p.page)));
            w.key("alt").value(job.facts.docs[p.part].name + " page " + std::to_string(p.page + 1));
            w.key("w").value(image.width).key("h").value(image.height);
            if (image.turned()) w.key("turn").value(true);
          } else {
            w.key("doc").value(p.part).key("page").value(p.page);
          }
          break;
        }
      }
      // The cover is the one kind of page sent without stamps.
      if (p.source != PageSource::cover) stamps(w, p.stamps);
      w.end();
    }
    w.end();
  });
}

}  // namespace dw
