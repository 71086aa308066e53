// The JNI host bridge and the library's load hook: captures the VM, installs
// the bridge, routes message boxes to the host and runs the game's start hook.

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/ApplicationStartHook.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/JniSupport.h"
#include "engine/platform/MessageBox.h"

namespace engine {

namespace {

constexpr const char* kTag = "JniHostBridge";
// The engine's own host-side class: every host that runs the library has it,
// so its class loader is the one that knows the app's classes.
constexpr const char* kEngineHostClass = "org/plinthar/lib/PlintharRenderer";

// Unsupported marks a parameter that HostValue cannot carry; it still takes its place in the list,
// so positions and counts stay right.
enum class ParameterKind { String, Int, Bool, Unsupported };

struct ParsedSignature {
  bool valid = false;
  std::vector<ParameterKind> parameters;
  char returnType = 'V';
};

// Splits a JNI signature into parameter kinds and the first letter of its return type; each early
// return leaves valid false. For example, "(Ljava/lang/String;I[Z)V" gives String, Int,
// Unsupported and 'V'.
ParsedSignature parseSignature(const std::string& signature) {
  ParsedSignature parsed;
  if (signature.empty() || signature[0] != '(') return parsed;
  size_t i = 1;
  while (i < signature.size() && signature[i] != ')') {
    // Marks the start before any array brackets, so "[I" is compared as a whole and does not pass
    // for a plain "I".
    size_t start = i;
    while (i < signature.size() && signature[i] == '[') ++i;
    if (i >= signature.size()) return parsed;
    if (signature[i] == 'L') {
      size_t end = signature.find(';', i);
      if (end == std::string::npos) return parsed;
      i = end + 1;
    } else {
      ++i;
    }
    std::string type = signature.substr(start, i - start);
    if (type == "Ljava/lang/String;") {
      parsed.parameters.push_back(ParameterKind::String);
    } else if (type == "I") {
      parsed.parameters.push_back(ParameterKind::Int);
    } else if (type == "Z") {
      parsed.parameters.push_back(ParameterKind::Bool);
    } else {
      parsed.parameters.push_back(ParameterKind::Unsupported);
    }
  }
  // Catches both a missing ')' and a missing return type: for "()" i is 1 and the size is 2, so it
  // is invalid, while "()V" goes on to read 'V'.
  if (i + 1 >= signature.size()) return parsed;
  parsed.returnType = signature[i + 1];
  parsed.valid = true;
  return parsed;
}

// Needs an exact match in count and kind, with no conversion: an int does not fit 'Z'. This
// matters because jvalue is an untyped union, and the VM reads whichever member the signature
// names.
bool argumentsFit(const ParsedSignature& signature, const std::vector<HostValue>& arguments) {
  if (signature.parameters.size() != arguments.size()) return false;
  for (size_t k = 0; k < arguments.size(); ++k) {
    ParameterKind want = signature.parameters[k];
    const HostValue& value = arguments[k];
    bool fits = (want == ParameterKind::String && std::holds_alternative<std::string>(value)) ||
                (want == ParameterKind::Int && std::holds_alternative<int>(value)) ||
                (want == ParameterKind::Bool && std::holds_alternative<bool>(value));
    if (!fits) return false;
  }
  return true;
}

// ClassLoader.loadClass expects dots where FindClass expects slashes, so "org/a/B" becomes
// "org.a.B".
std::string dotted(const std::string& classPath) {
  std::string name = classPath;
  for (char& c : name) {
    if (c == '/') c = '.';
  }
  return name;
}

// Makes host calls through JNI: checks the arguments against the signature, finds the class and
// the method, traces the outcome and then invokes. The loader and the cached classes are global
// references, because local ones belong to one thread and end with its native call. The mutex
// guards the class cache; the loader is set during construction and dropped in release.
class JniHostBridge final : public HostBridge {
 public:
  // Runs on the loading thread, whose class loader is the app's.
  explicit JniHostBridge(JNIEnv* env) { captureClassLoader(env); }

  // Global references are dropped in `release` (JNI_OnUnload), never in the
  // destructor: at process exit the VM may already be gone.
  void release(JNIEnv* env) {
    std::lock_guard lock(mutex_);
    for (auto& [path, cls] : classes_) env->DeleteGlobalRef(cls);
    classes_.clear();
    if (loader_) env->DeleteGlobalRef(loader_);
    loader_ = nullptr;
  }

  bool callStatic(const HostCall& call) override {
    ParsedSignature signature = parseSignature(call.signature);
    if (!signature.valid || !argumentsFit(signature, call.arguments)) {
      logAssert(kTag, "%s.%s: the arguments do not fit the signature %s; not called", call.classPath.c_str(),
                call.method.c_str(), call.signature.c_str());
      traceCall(call, false);
      return false;
    }
    JNIEnv* env = jni::currentEnv();
    // Without a JNI environment for this thread nothing can be looked up, so the call is reported
    // as missing.
    if (!env) {
      traceCall(call, false);
      return false;
    }
    jclass cls = resolveClass(env, call.classPath);
    jmethodID method =
        cls ? env->GetStaticMethodID(cls, call.method.c_str(), call.signature.c_str()) : nullptr;
    if (!method) {
      // A failed method lookup leaves a Java exception pending, and most JNI functions must not be
      // called until it is cleared.
      jni::clearPendingException(env);
      traceCall(call, false);
      return false;
    }
    traceCall(call, true);
    invoke(env, cls, method, signature, call);
    return true;
  }

 private:
  void captureClassLoader(JNIEnv* env) {
    // FindClass on a natively attached thread normally searches the system class loader, which
    // does not know the app's classes. Capturing the app's loader here lets later calls from such
    // threads find them.
    jni::LocalRef<jclass> engineClass(env, env->FindClass(kEngineHostClass));
    if (!engineClass) {
      jni::clearPendingException(env);
      logDebug(kTag, "%s is not loaded; host classes are found with FindClass", kEngineHostClass);
      return;
    }
    jni::LocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    jni::LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    jmethodID getClassLoader =
        classClass ? env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;")
                   : nullptr;
    // A method ID is not a reference and needs no release; it stays valid while its class is
    // loaded.
    loadClass_ = loaderClass ? env->GetMethodID(loaderClass.get(), "loadClass",
                                                "(Ljava/lang/String;)Ljava/lang/Class;")
                             : nullptr;
    if (!getClassLoader || !loadClass_) {
      jni::clearPendingException(env, "the class loader methods are missing");
      loadClass_ = nullptr;
      return;
    }
    jni::LocalRef<jobject> loader(env, env->CallObjectMethod(engineClass.get(), getClassLoader));
    if (jni::clearPendingException(env, "getClassLoader failed") || !loader) return;
    // Set last, after loadClass_ is known to be valid, because loadClass tests only loader_ before
    // using both.
    loader_ = env->NewGlobalRef(loader.get());
  }

  // A global reference, cached for the library's life, or null (nothing
  // left pending) when the host lacks the class.
  jclass resolveClass(JNIEnv* env, const std::string& classPath) {
    {
      std::lock_guard lock(mutex_);
      auto it = classes_.find(classPath);
      if (it != classes_.end()) return it->second;
    }
    // Loading runs Java code (which may call back into the library), so the
    // cache's lock is not held meanwhile.
    jni::LocalRef<jclass> local(env, loadClass(env, classPath));
    // The exception check comes first, so a failed load leaves nothing pending when null is
    // returned.
    if (jni::clearPendingException(env) || !local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (!global) return nullptr;
    std::lock_guard lock(mutex_);
    auto [it, inserted] = classes_.emplace(classPath, global);
    // Another thread may have cached the same class while the lock was free. The first entry wins
    // and the extra global reference is deleted, leaving one per class path.
    if (!inserted) env->DeleteGlobalRef(global);
    return it->second;
  }

  // A new local reference to the class, or null (maybe with an exception pending).
  jclass loadClass(JNIEnv* env, const std::string& classPath) {
    // The fallback takes the path with slashes as it is; only the loader needs the dotted name.
    if (!loader_) return env->FindClass(classPath.c_str());
    jni::LocalRef<jstring> name(env, env->NewStringUTF(dotted(classPath).c_str()));
    if (!name) return nullptr;
    return static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, name.get()));
  }

  // Converts the arguments to jvalues, calls the method and drops its result. The caller has
  // already matched the arguments to the signature, so each value's own type tells which union
  // member to fill.
  static void invoke(JNIEnv* env, jclass cls, jmethodID method, const ParsedSignature& signature,
                     const HostCall& call) {
    // Owns the Java strings until the call is over; the jvalue array holds only their raw handles.
    // Reserving the full count keeps the references from being moved while more are added.
    std::vector<jni::LocalRef<jstring>> strings;
    strings.reserve(call.arguments.size());
    std::vector<jvalue> values(call.arguments.size());
    for (size_t k = 0; k < call.arguments.size(); ++k) {
      const HostValue& argument = call.arguments[k];
      if (const auto* text = std::get_if<std::string>(&argument)) {
        strings.emplace_back(env, env->NewStringUTF(text->c_str()));
        if (!strings.back()) {
          // The method is not called with a null in place of the text; the pending exception is
          // cleared before leaving.
          jni::clearPendingException(env, "a host call's text could not be made");
          return;
        }
        values[k].l = strings.back().get();
      } else if (const auto* number = std::get_if<int>(&argument)) {
        values[k].i = *number;
      } else {
        values[k].z = std::get<bool>(argument) ? JNI_TRUE : JNI_FALSE;
      }
    }
    const jvalue* args = values.data();
    // JNI has a separate call function for each return type, and using one that does not match is
    // undefined. The A variants take an array, which suits an argument count known only at run
    // time.
    switch (signature.returnType) {
      case 'L':
      case '[': {
        // Holding the unused result in a LocalRef releases it at once; on a thread that stays in
        // native code, such references would otherwise pile up.
        jni::LocalRef<jobject> result(env, env->CallStaticObjectMethodA(cls, method, args));
        break;
      }
      case 'Z':
        env->CallStaticBooleanMethodA(cls, method, args);
        break;
      case 'B':
        env->CallStaticByteMethodA(cls, method, args);
        break;
      case 'C':
        env->CallStaticCharMethodA(cls, method, args);
        break;
      case 'S':
        env->CallStaticShortMethodA(cls, method, args);
        break;
      case 'I':
        env->CallStaticIntMethodA(cls, method, args);
        break;
      case 'J':
        env->CallStaticLongMethodA(cls, method, args);
        break;
      case 'F':
        env->CallStaticFloatMethodA(cls, method, args);
        break;
      case 'D':
        env->CallStaticDoubleMethodA(cls, method, args);
        break;
      // 'V' ends up here.
      default:
        env->CallStaticVoidMethodA(cls, method, args);
        break;
    }
    std::string what = "host method " + call.classPath + "." + call.method + " threw";
    // An exception thrown by the host method ends here, so it does not reach the next JNI call or
    // the game.
    jni::clearPendingException(env, what.c_str());
  }

  std::mutex mutex_;
  std::unordered_map<std::string, jclass> classes_;
  jobject loader_ = nullptr;
  jmethodID loadClass_ = nullptr;
};

std::mutex installedMutex;
// A second owner of the installed bridge under its concrete type, since release is not part of
// HostBridge and unloading needs it.
std::shared_ptr<JniHostBridge> installed;

}  // namespace

}  // namespace engine

// The VM runs this when it loads the library. A failed GetEnv returns JNI_ERR, which makes the
// load fail before anything is installed.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), engine::jni::kVersion) != JNI_OK) return JNI_ERR;
  engine::jni::setJavaVM(vm);
  auto bridge = std::make_shared<engine::JniHostBridge>(env);
  {
    std::lock_guard lock(engine::installedMutex);
    engine::installed = bridge;
  }
  // The bridge and the message-box route are in place before the game's start hook runs, so a host
  // call made from there already goes to Java.
  engine::setHostBridge(bridge);
  engine::routeMessageBoxesToHost();
  engine::applicationStartHook();
  return engine::jni::kVersion;
}

// Undoes the load in an order that first turns new calls away: message boxes lose their handler,
// the default bridge takes over, and only then are the Java references dropped and the VM pointer
// cleared.
extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
  engine::setMessageBoxHandler(nullptr);
  engine::setHostBridge(nullptr);
  std::shared_ptr<engine::JniHostBridge> bridge;
  {
    std::lock_guard lock(engine::installedMutex);
    bridge = std::move(engine::installed);
  }
  JNIEnv* env = nullptr;
  // Deleting global references needs an environment for this thread; without one they are left
  // alone.
  if (bridge && vm->GetEnv(reinterpret_cast<void**>(&env), engine::jni::kVersion) == JNI_OK)
    bridge->release(env);
  engine::jni::setJavaVM(nullptr);
}
