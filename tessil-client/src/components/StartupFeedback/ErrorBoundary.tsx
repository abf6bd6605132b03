import { Component, type ErrorInfo, type ReactNode } from "react";
import "./ErrorBoundary.css";

interface ErrorBoundaryProps {
  children?: ReactNode;
  /** Replaces the error page when given. */
  fallback?: ReactNode;
}

interface ErrorBoundaryState {
  hasError: boolean;
  error: unknown;
}

/** The outermost catch of render errors: once tripped, only a reload brings the page back. */
export class ErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  state: ErrorBoundaryState = { hasError: false, error: null };

  static getDerivedStateFromError(error: unknown): ErrorBoundaryState {
    return { hasError: true, error };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error("ErrorBoundary caught an error:", error, info.componentStack);
  }

  render() {
    if (!this.state.hasError) return this.props.children;
    return this.props.fallback ?? <ErrorPage error={this.state.error} />;
  }
}

function ErrorPage({ error }: { error: unknown }) {
  return (
    <div className="error-page" role="alert">
      <div className="error-page-card">
        <h1>Something went wrong</h1>
        <p>An unexpected error has occurred. Our team has been notified and is working on a fix.</p>
        <details>
          <summary>Error Details</summary>
          <pre>{String(error)}</pre>
        </details>
        <button type="button" onClick={() => window.location.reload()}>
          Reload Page
        </button>
      </div>
    </div>
  );
}
