// The forms as a set: the descriptors and their order, and a build computing any set of forms,
// whose values, points and errors are those of the same forms computed beside all the others.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Build.h"
#include "core/ExactReference.h"
#include "core/Forms.h"
#include "core/Sampling.h"
#include "tests/support/TestSupport.h"

namespace {

using core::FormId;
using core::FormSet;
using testing_support::Call;
using testing_support::Hex;
using testing_support::RecordingReceiver;

// The keys and curve numbers fix the order the other tests rely on: form 1, form 2, barycentric,
// on curves 2, 3 and 4, with curve 1 left to F. Equality ignores the order in which a set was
// written.
TEST(FormSet, IteratesInTheOrderOfTheFormsWhateverTheOrderGiven) {
  const FormSet set{FormId::Barycentric, FormId::Form1};
  std::string keys;
  for (const core::FormDescriptor& form : set) keys += form.key;
  EXPECT_EQ("1b", keys);
  EXPECT_EQ(2, set.Count());
  EXPECT_EQ(set, (FormSet{FormId::Form1, FormId::Barycentric}));
  EXPECT_EQ(FormSet{FormId::Form1}, set.Without(FormId::Barycentric));
  EXPECT_TRUE(FormSet{}.Empty());
  // Also states that the default forms are exactly the other two, forms 1 and 2, if the
  // barycentric form is not among them already.
  EXPECT_EQ(FormSet::All(), core::kDefaultForms.With(FormId::Barycentric));
  std::vector<int> curves;
  for (const core::FormDescriptor& form : FormSet::All()) curves.push_back(form.curve);
  EXPECT_EQ((std::vector<int>{2, 3, 4}), curves);
}

// Every non-empty set of forms, in both arithmetics and on both node families.
struct SetCase {
  FormSet forms;
  core::Arithmetic arithmetic;
  core::NodeFamily nodes;
};

// Serves both the failure messages and the test names below, so it writes only letters, digits and
// underscores: forms 1 and barycentric in double on Chebyshev nodes give 1b_double_chebyshev.
void PrintTo(const SetCase& c, std::ostream* os) {
  for (const core::FormDescriptor& form : c.forms) *os << form.key;
  *os << (c.arithmetic == core::Arithmetic::Double ? "_double" : "_extended")
      << (c.nodes == core::NodeFamily::Chebyshev ? "_chebyshev" : "_equidistant");
}

std::vector<SetCase> AllSets() {
  std::vector<SetCase> cases;
  // Each number from 1 to 7 is a mask over the three forms, and 0, the empty set, is left out. The
  // 7 sets with 2 arithmetics and 2 node families make 28 cases. A fourth form would need the
  // bound 16.
  for (unsigned bits = 1; bits < 8; ++bits) {
    FormSet forms;
    for (const core::FormDescriptor& form : core::kForms) {
      // Bit IndexOf(form.id) of the mask decides: 5 is binary 101 and selects indices 0 and 2,
      // form 1 and the barycentric form. With returns the larger set, so its result must be
      // assigned.
      if ((bits >> core::IndexOf(form.id) & 1u) != 0) forms = forms.With(form.id);
    }
    for (const core::Arithmetic arithmetic : {core::Arithmetic::Extended, core::Arithmetic::Double})
      for (const core::NodeFamily nodes :
           {core::NodeFamily::Equidistant, core::NodeFamily::Chebyshev})
        cases.push_back({forms, arithmetic, nodes});
  }
  return cases;
}

// The forms come separately from the case, so that a test can build all the forms and the case's
// own under the same arithmetic and nodes.
core::Experiment ExperimentOf(const SetCase& c, FormSet forms) {
  core::Experiment experiment;
  experiment.forms = forms;
  experiment.arithmetic = c.arithmetic;
  experiment.nodes = c.nodes;
  return experiment;
}

class FormSets : public testing::TestWithParam<SetCase> {};

TEST_P(FormSets, EachFormHasTheBitsItHasBesideAllTheOthers) {
  const SetCase& c = GetParam();
  const core::Build all = core::BuildOfDegree(13, 3, ExperimentOf(c, FormSet::All()));
  const core::Build some = core::BuildOfDegree(13, 3, ExperimentOf(c, c.forms));
  // Both builds are read with the same k below, so unequal counts must end the test here.
  ASSERT_EQ(all.samples, some.samples);
  // F has a curve of its own beside those of the forms.
  EXPECT_EQ(1 + c.forms.Count(), some.Curves());
  for (std::int64_t k = 0; k < all.samples; ++k) {
    const core::SampleValues expected = all.Sample(k);
    const core::SampleValues actual = some.Sample(k);
    ASSERT_EQ(Hex(expected.x), Hex(actual.x)) << k;
    ASSERT_EQ(Hex(expected.f), Hex(actual.f)) << k;
    for (const core::FormDescriptor& form : core::kForms) {
      if (c.forms.Has(form.id)) {
        ASSERT_EQ(Hex(expected.Form(form.id)), Hex(actual.Form(form.id))) << k << " " << form.key;
      } else {
        // A form outside the set is not left undefined: its value reads as 0.
        ASSERT_EQ(0.0, static_cast<double>(actual.Form(form.id))) << k << " " << form.key;
      }
    }
  }
}

// The points of the set's curves alone, in the order of the points of all the forms.
TEST_P(FormSets, TheSamplingHandsOverTheCurvesOfTheSetOnly) {
  const SetCase& c = GetParam();
  RecordingReceiver all, some;
  // Two threads and a chunk of 3, so the order of the calls is checked on a divided run as well.
  core::SampleCurves(core::BuildOfDegree(9, 4, ExperimentOf(c, FormSet::All())), all, {2, 3});
  core::SampleCurves(core::BuildOfDegree(9, 4, ExperimentOf(c, c.forms)), some, {2, 3});
  std::vector<Call> expected;
  // Filters the full run down to what the set should produce. F's calls always stay, and a form's
  // call stays if its curve belongs to the set: for the barycentric form alone, curves 1, 2, 3, 4
  // of a sample become 1, 4. The curve numbers differ between forms, so no call is added twice.
  for (const Call& call : all.calls) {
    if (call.curve == 1) expected.push_back(call);
    for (const core::FormDescriptor& form : c.forms) {
      if (form.curve == call.curve) expected.push_back(call);
    }
  }
  testing_support::ExpectSameCalls(expected, some.calls);
}

INSTANTIATE_TEST_SUITE_P(Sets, FormSets, testing::ValuesIn(AllSets()),
                         [](const testing::TestParamInfo<SetCase>& test) {
                           // The name must be unique and valid for the test framework. No set here
                           // is empty, so at least one key stands before the first underscore and
                           // the index just before it is valid. The example above becomes
                           // Forms1B_double_chebyshev.
                           std::ostringstream name;
                           PrintTo(test.param, &name);
                           std::string text = name.str();
                           // The barycentric key before the first underscore, apart from the words.
                           if (text[text.find('_') - 1] == 'b') text[text.find('_') - 1] = 'B';
                           return "Forms" + text;
                         });

// A form's errors do not depend on which other forms are asked for; those not asked for are 0.
TEST(FormSetErrors, AFormsErrorsAreTheSameInEverySet) {
  // The lambda is called on the spot to make the experiment within the expression, which lets the
  // build be const.
  const core::Build build = core::BuildOfDegree(12, 5, [] {
    core::Experiment experiment;
    experiment.forms = FormSet::All();
    return experiment;
  }());
  const core::ExactReference reference(12);
  // With 5 steps per interval, samples 0 and 5 are nodes, while 3 and 37 = 7 * 5 + 2 lie between
  // nodes.
  for (const std::int64_t k :
       {std::int64_t{0}, std::int64_t{3}, std::int64_t{5}, std::int64_t{37}}) {
    const core::SampleValues v = build.Sample(k);
    const core::SampleErrors all = reference.Errors(v.x, v.form1, v.form2, v.form3);
    for (const core::FormDescriptor& form : core::kForms) {
      // Passes all three values but asks for one form only, so a value that is not asked for must
      // leave no trace in the result.
      const core::SampleErrors one =
          reference.Errors(v.x, FormSet{form.id}, {v.form1, v.form2, v.form3});
      // The method and data errors belong to no single form, so they must be present and equal
      // whichever form is asked for.
      EXPECT_EQ(all.method, one.method) << k;
      EXPECT_EQ(all.data, one.data) << k;
      for (const core::FormDescriptor& other : core::kForms) {
        const bool asked = other.id == form.id;
        // Compares the asked form with the full result and the two others with a value-initialized
        // number, for the form's own error and for its total.
        EXPECT_EQ(asked ? all.Form(other.id) : core::UnboundedDouble{}, one.Form(other.id)) << k;
        EXPECT_EQ(asked ? all.Total(other.id) : core::UnboundedDouble{}, one.Total(other.id)) << k;
      }
    }
  }
}

}  // namespace
