/*
 * Puts the policy panel up at start when the stored value is still PolicyNotAgreed, and lets the
 * exposed buttons change that value, open the policy or quit.
 */
#include "frontend/privacy.h"

#include "platform/app/Application.h"
#include "platform/store/Prefs.h"
#include "state/Keys.h"

privacy::privacy() {
  expose("link", &privacy::link);
  expose("Agree", &privacy::Agree);
  expose("Exit", &privacy::Exit);
}

void privacy::onStart() {
  const int policy = cc::Prefs::getInt(keys::Policy, keys::PolicyNotAgreed);
  // With nothing stored, the default counts as not agreed.
  if (priv_Policy) priv_Policy->setActive(policy == keys::PolicyNotAgreed);
}

void privacy::link() { cc::Application::current().openURL(links.privacyPolicy); }

void privacy::Agree() { cc::Prefs::setInt(keys::Policy, keys::PolicyAgreed); }

void privacy::Exit() { cc::Application::current().quit(); }
