#pragma once

namespace dovrinel {

class Localisation;
class Router;
class StateScope;

// What every screen is given: the texts, the state holders and the navigation.
struct AppContext {
    Localisation& localisation;
    StateScope& scope;
    Router& router;
};

}  // namespace dovrinel
